function [x, y, info] = sdp_split(problem, opts, started)
% SDP_SPLIT  The splitting family: one phase of the alternating-direction
% method (SDP_SPLIT_PHASE) under the splitting family's own rules, from
% zero to the end of the solve.
  state = sdp_state(problem, opts);
  phase = struct('rules', 'split', 'number', 1, 'tol_switch', 0, 'min_iter', Inf, 'stall_window', 1, ...
                 'max_iter', opts.max_iter);
  [state, status] = sdp_split_phase(state, opts, started, phase);
  [x, y, info] = sdp_finish(problem, state, status, toc(started));
  info.method = 'split';
  info.phases = struct('split', state.iter, 'outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'alm_phases', 0);
end
