function [x, y, info] = family_split(problem, opts, started)
% FAMILY_SPLIT  The splitting family: one phase of the alternating-direction
% method (PHASE_SPLIT) under the splitting family's own rules, from zero to
% the end of the solve.
  state = state_start(problem, opts, 'split', started);
  phase = struct('number', 1, 'tol_switch', 0, 'min_iter', Inf, 'stall_window', 1, 'max_iter', opts.max_iter);
  [state, status] = phase_split(state, opts, phase);
  [x, y, info] = solve_report(problem, state, status);
  info.method = 'split';
  info.phases = struct('split', state.iter, 'outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'alm_phases', 0);
end
