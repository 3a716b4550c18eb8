function [x, y, info] = sdp_finish(problem, state, status, elapsed)
% SDP_FINISH  The solve's answer from its last state: x and y in the
% problem's units (or the certificate, when infeasibility was found) and
% the report (SDP_SOLUTION_INFO) with the iterations, the last penalty and
% the time and calls of the modules.
  s = state.s;
  sdp_progress(state.progress, state.iter, state.errors, state.sigma, elapsed);
  info = sdp_solution_info(problem, s, state.x, state.y, state.z, state.errors, status);
  if any(strcmp(status, {'primal_infeasible', 'dual_infeasible'}))
    x = certificate_unscaled(s.e, state.certificate.x);
    y = certificate_unscaled(s.d, state.certificate.y);
  else
    x = s.beta * (s.e .* state.x);
    y = s.gamma * (s.d .* state.y);
  end
  info.iter = state.iter;
  info.sigma = state.sigma;
  info.nbal = state.nbal;
  info.time_modules = state.clock.seconds;
  info.eig_full = calls(state.clock, 'kxspectral');
  info.eig_partial = calls(state.clock, 'kxspectral_range');
end

% An infeasibility certificate in the problem's units: the scales of b and
% c do not matter to it, those of the rows and cones do.
function v = certificate_unscaled(scale, v)
  if ~isempty(v)
    v = scale .* v;
  end
end

function count = calls(clock, module)
  count = 0;
  if isfield(clock.calls, module)
    count = clock.calls.(module);
  end
end
