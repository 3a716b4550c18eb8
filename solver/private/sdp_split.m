function [x, y, info] = sdp_split(problem, opts, started)
% SDP_SPLIT  The splitting family: an alternating-direction method on the
% dual  max b'y  s.t.  A'y + z = c, z in K  with penalty sigma on its
% equality and x its multiplier, on the scaled problem (SDP_SCALE):
%   y = (A A') \ ((b - A x) / sigma - A (z - c))
%   z = projection of v = c - A'y - x / sigma onto K
%   x = sigma (z - v)     (in K: the projection of -sigma v)
% z - v - x_old / sigma is then the dual residual A'y + z - c, and A x - b
% the primal one; the complementarity x'z is zero by construction.
  s = sdp_scale(problem);
  factor = sdp_normal_factor(s.A);
  cones = problem.cones;
  m = problem.m;
  N = problem.N;
  norms.b1 = 1 + norm(problem.b, 1);
  norms.c1 = 1 + norm(problem.c, 1);

  x = zeros(N, 1);
  multiplier = x;
  A_multiplier = zeros(m, 1);
  z = zeros(N, 1);
  y = zeros(m, 1);
  Az = zeros(m, 1);
  Ac = s.A * s.c;
  sigma = opts.sigma;
  spectra = repmat(struct('negative', Inf, 'positive', Inf, 'partial', strcmp(opts.spectrum, 'auto')), ...
                   1, numel(cones.groups));
  clock = struct('seconds', struct(), 'calls', struct());

  % Residuals below tol / 10 count as met: the penalty rule then sees the
  % other one against that floor, never a zero denominator.
  floor_residual = opts.tol / 10;
  gap_share = 0.3;
  raise_votes = 0;
  lower_votes = 0;
  window = 20;
  ratios = ones(window, 1);
  nbal = 1;
  infeasibility_period = 50;
  relaxation = opts.relaxation;
  previous = struct('x', x, 'y', y, 'sigma', sigma, 'beta', s.beta, 'gamma', s.gamma);
  status = 'max_iter';
  progress = sdp_progress(opts);
  for iter = 1:opts.max_iter
    [y, seconds] = sdp_normal_solve(factor, s.b / sigma - (A_multiplier / sigma + Az - Ac));
    clock = sdp_clock(clock, 'kxtrisubst', seconds);
    v = s.c - full(s.At * y) - multiplier / sigma;
    [z, x_by_sigma, spectra, clock] = sdp_project(cones, v, spectra, clock);
    v = [];
    dual_residual = x_by_sigma - multiplier / sigma;
    x = sigma * x_by_sigma;
    x_by_sigma = [];
    Ax = s.A * x;
    Az = s.A * z;
    % The multiplier steps past x by the relaxation factor; x, in K,
    % is the iterate the errors measure.
    multiplier = relaxation * x + (1 - relaxation) * multiplier;
    A_multiplier = relaxation * Ax + (1 - relaxation) * A_multiplier;
    [errors, scaled_residuals, clock] = sdp_errors(s, norms, x, y, z, Ax, dual_residual, clock);
    dual_residual = [];

    progress = sdp_progress(progress, iter, errors, sigma, toc(started));
    if max(abs(errors.dimacs)) <= opts.tol
      status = 'solved';
      break;
    end
    if ~all(isfinite(errors.dimacs))
      error('kxsdp: the iteration broke down (a residual is not finite) at iteration %d.', iter);
    end
    if toc(started) > opts.max_time
      status = 'max_time';
      break;
    end
    if mod(iter, infeasibility_period) == 0
      [status, certificate, clock] = sdp_infeasibility(s, cones, x, y, sigma, previous, opts.tol_infeas, clock);
      if ~isempty(status)
        break;
      end
      status = 'max_iter';
    end

    % ratio: how far the primal residual lags the dual one, in the
    % problem's own relative terms and in the units the iteration sees. A
    % small ratio asks for a larger sigma. A residual that is exactly zero
    % (the dual one while x stays 0) is met, not infinitely small. Once
    % both residuals are below a third of the gap, and the primal one does
    % not lag, the gap stands in for the dual residual: sigma then rises
    % until the objectives meet, which halved the iterations on max-cut,
    % theta and quadratic assignment problems (and cost truss problems
    % about a sixth more).
    dual_side = errors.dimacs(3);
    if max(errors.dimacs([1 3])) < gap_share * abs(errors.dimacs(5)) && errors.dimacs(1) < 10 * errors.dimacs(3)
      dual_side = abs(errors.dimacs(5));
    end
    ratio = max(errors.dimacs(1), floor_residual) / max(dual_side, floor_residual);
    ratio_scaled = max(scaled_residuals(1), floor_residual) / max(scaled_residuals(2), floor_residual);
    ratios(mod(iter - 1, window) + 1) = ratio;
    if opts.adapt
      started_rule = tic;
      [sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, lower_votes, iter, ratio, ...
                                                               ratio_scaled, ratios);
      clock = sdp_clock(clock, 'kxsplit_penalty_adapt', toc(started_rule));
    end
    % The primal group is x, the dual group y and z; when the rule fires,
    % their norms come back and b and c are rescaled by them, so that the
    % iterates keep comparable norms. sigma follows the units, which leaves
    % the iterates' path alone and changes what the rules measure.
    if opts.balance
      started_rule = tic;
      [nbal_next, scale_primal, scale_dual] = kxsplit_balance(nbal, iter, max(errors.dimacs([1 3])), ...
                                                              errors.dimacs(5), x, y, z, [], [], []);
      clock = sdp_clock(clock, 'kxsplit_balance', toc(started_rule));
      if nbal_next > nbal && scale_primal > 0 && scale_dual > 0
        [s, x, y, z, Az, Ac] = rebalance(s, x, y, z, Az, Ac, scale_primal, scale_dual);
        multiplier = multiplier / scale_primal;
        A_multiplier = A_multiplier / scale_primal;
        sigma = sigma * scale_dual / scale_primal;
      end
      nbal = nbal_next;
    end
    % The infeasibility test compares two consecutive iterates.
    if mod(iter, infeasibility_period) == infeasibility_period - 1
      previous = struct('x', x, 'y', y, 'sigma', sigma, 'beta', s.beta, 'gamma', s.gamma);
    end
  end
  sdp_progress(progress, iter, errors, sigma, toc(started));

  info = sdp_solution_info(problem, s, x, y, z, errors, status);
  if any(strcmp(status, {'primal_infeasible', 'dual_infeasible'}))
    x = certificate_unscaled(s, certificate.x, 'x');
    y = certificate_unscaled(s, certificate.y, 'y');
  else
    x = s.beta * (s.e .* x);
    y = s.gamma * (s.d .* y);
  end
  info.iter = iter;
  info.sigma = sigma;
  info.nbal = nbal;
  info.time_modules = clock.seconds;
  info.eig_full = calls(clock, 'kxspectral');
  info.eig_partial = calls(clock, 'kxspectral_range');
end

% b / scale_primal and c / scale_dual: x follows b, y and z follow c.
function [s, x, y, z, Az, Ac] = rebalance(s, x, y, z, Az, Ac, scale_primal, scale_dual)
  x = x / scale_primal;
  s.b = s.b / scale_primal;
  s.beta = s.beta * scale_primal;
  y = y / scale_dual;
  z = z / scale_dual;
  Az = Az / scale_dual;
  Ac = Ac / scale_dual;
  s.c = s.c / scale_dual;
  s.gamma = s.gamma * scale_dual;
end

% An infeasibility certificate in the problem's units: the scales of b and
% c do not matter to it, those of the rows and cones do.
function v = certificate_unscaled(s, v, which)
  if isempty(v)
    return;
  end
  if strcmp(which, 'x')
    v = s.e .* v;
  else
    v = s.d .* v;
  end
end

function count = calls(clock, module)
  count = 0;
  if isfield(clock.calls, module)
    count = clock.calls.(module);
  end
end
