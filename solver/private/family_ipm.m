function [x, y, info] = family_ipm(problem, opts, started)
% FAMILY_IPM  The interior-point family: a primal-dual path-following
% method from an infeasible start (IPM_START), one predictor-corrector
% step an iteration (IPM_STEP), each iterate measured and tested for the
% end of the solve (IPM_CHECK), the answer reported as the other families
% report theirs (SOLVE_REPORT). info.phases counts its iterations (ipm),
% those whose Schur matrix was sparse (sparse), the factors that needed
% a shifted diagonal (shifted) and the steps cut back to stay interior
% (backtracks).
  state = ipm_start(problem, opts, started);
  while true
    [state, status] = ipm_check(state, opts);
    if ~isempty(status)
      break;
    end
    state = ipm_step(state);
  end
  [x, y, info] = solve_report(problem, state, status);
  info.method = 'ipm';
  info.phases = struct('ipm', state.iter, 'sparse', state.counts.sparse, 'shifted', state.counts.shifted, ...
                       'backtracks', state.counts.backtracks);
end
