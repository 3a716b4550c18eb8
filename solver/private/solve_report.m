function [x, y, info] = solve_report(problem, state, status)
% SOLVE_REPORT  The solve's answer from its last state: x and y in the
% problem's units (or the certificate, when infeasibility was found), and
% the report: status, the six DIMACS errors with the cone violations of x
% and z measured in the problem's units (CONE_VIOLATION), the relative
% residuals of x and y (ERRORS_RESIDUALS, as the stop test measured them
% or measured now), the objectives (NaN beside a certificate, as are the
% residuals), z, the iterations, the last penalty and balancing counter
% (none under the interior-point family, whose log shows its centring),
% and the time and calls of the modules (INSTRUMENTS_REPORT).
  s = state.scaled;
  it = state.iterate;
  [sigma, nbal] = deal([]);
  shown = NaN;
  if isfield(state, 'penalty')
    [sigma, nbal, shown] = deal(state.penalty.sigma, state.penalty.nbal, state.penalty.sigma);
  elseif isfield(it, 'centring')
    shown = it.centring;
  end
  progress_line(state.instruments.progress, state.iter, it.errors, shown, ...
                instruments_elapsed(state.instruments));
  x_solution = scaling_units(s, 'x', it.x, 'problem');
  z = scaling_units(s, 'z', it.z, 'problem');
  dimacs = it.errors.dimacs;
  dimacs(2) = cone_violation(problem.cones, x_solution) / (1 + norm(problem.b, 1));
  dimacs(4) = cone_violation(problem.cones, z) / (1 + norm(problem.c, 1));
  info = struct('status', status, 'dimacs', dimacs, 'residuals', [], 'pobj', it.errors.pobj, 'dobj', ...
                it.errors.dobj, 'z', z);
  if any(strcmp(status, {'primal_infeasible', 'dual_infeasible'}))
    % A certificate is a ray: no objective belongs to it.
    x = ray(s, 'x_ray', state.certificate.x);
    y = ray(s, 'y_ray', state.certificate.y);
    info.pobj = NaN;
    info.dobj = NaN;
    info.residuals = NaN(1, 3);
  else
    x = x_solution;
    y = scaling_units(s, 'y', it.y, 'problem');
    info.residuals = it.errors.residuals;
    if isempty(info.residuals)
      % The splitting's last eigenvalue counts choose the spectrum: c - A'y
      % has no more negative eigenvalues than its v = c - A'y - x / sigma,
      % so a large block stopped by a limit is measured on its partial
      % spectrum where they were few.
      memory = cone_memory(state.cones, false);
      if isfield(it, 'memory')
        memory = it.memory;
      end
      [info.residuals, ~, spent] = errors_residuals(s, state.cones, it.y, s.A * it.x, it.errors, memory);
      state.instruments = instruments_add(state.instruments, spent);
    end
  end
  info.iter = state.iter;
  info.sigma = sigma;
  info.nbal = nbal;
  modules = instruments_report(state.instruments.spent);
  info.time_modules = modules.time_modules;
  info.eig_full = modules.eig_full;
  info.eig_partial = modules.eig_partial;
end

function v = ray(scaled, kind, v)
  if ~isempty(v)
    v = scaling_units(scaled, kind, v, 'problem');
  end
end
