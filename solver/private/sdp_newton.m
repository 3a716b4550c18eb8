function [x, y, info] = sdp_newton(problem, opts, started)
% SDP_NEWTON  The Newton-type family: splitting phases under its own rules
% (SDP_SPLIT_PHASE with kxnewton_split_penalty_adapt and kxnewton_balance)
% alternating with augmented Lagrangian phases whose inner problems a
% semismooth Newton method solves (SDP_ALM_PHASE). A splitting phase hands
% over when it stalls, its largest error falling less than tenfold in its
% last stall_window iterations (50), or, with method 'newton', once that
% error is below tol_switch (1e-3); 'auto' splits on while splitting
% converges steadily. The augmented Lagrangian phase starts from sigma
% restarted by kxnewton_inner_penalty_restart; when it stalls, the next
% splitting phase restarts sigma by kxnewton_split_penalty_restart, and
% its first iteration rescales it once more (phase number 2 and up).
  state = sdp_state(problem, opts);
  tol_switch = 1e-3 * strcmp(opts.method, 'newton');
  phase = struct('rules', 'newton', 'number', 1, 'tol_switch', tol_switch, 'min_iter', 50, 'stall_window', 50);
  limits = struct('outer', 200, 'newton', 50, 'cg', 500, 'expected_cg', 50, 'inner_share', 0.2, 'failures', 3, ...
                  'stall_window', 30, 'infeasibility_period', 5);
  report = struct('split', 0, 'outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'alm_phases', 0);
  regime = -1;
  while true
    phase.max_iter = opts.max_iter - state.iter;
    iter_before = state.iter;
    [state, status] = sdp_split_phase(state, opts, started, phase);
    report.split = report.split + state.iter - iter_before;
    if ~strcmp(status, 'switch') || state.iter >= opts.max_iter
      break;
    end
    if opts.adapt.kxnewton_inner_penalty_restart
      started_rule = tic;
      state.sigma = kxnewton_inner_penalty_restart(state.sigma, residual_ratio(state), regime, report.alm_phases);
      state.clock = sdp_clock(state.clock, 'kxnewton_inner_penalty_restart', toc(started_rule));
    end
    limits.outer = min(limits.outer, opts.max_iter - state.iter);
    [state, status, counts] = sdp_alm_phase(state, opts, started, limits);
    report.alm_phases = report.alm_phases + 1;
    report.outer = report.outer + counts.outer;
    report.newton = report.newton + counts.newton;
    report.cg = report.cg + counts.cg;
    report.factor = report.factor + counts.factor;
    if ~strcmp(status, 'stalled')
      break;
    end
    % Back to splitting, where the Newton steps stalled: from the level
    % they reached, with a longer phase before the next hand-over.
    regime = 0;
    phase.number = phase.number + 1;
    phase.tol_switch = max(abs(state.errors.dimacs)) / 10;
    phase.min_iter = 2 * phase.min_iter;
    if opts.adapt.kxnewton_split_penalty_restart
      started_rule = tic;
      state.sigma = kxnewton_split_penalty_restart(state.sigma, residual_ratio(state));
      state.clock = sdp_clock(state.clock, 'kxnewton_split_penalty_restart', toc(started_rule));
    end
  end
  if strcmp(status, 'switch') || strcmp(status, 'stalled')
    status = 'max_iter';
  end
  [x, y, info] = sdp_finish(problem, state, status, toc(started));
  info.method = 'split';
  if report.alm_phases > 0
    info.method = 'split+newton';
  end
  info.phases = report;
end

% The primal residual over the dual one, the ratio both restart rules read.
function ratio = residual_ratio(state)
  ratio = state.errors.dimacs(1) / max(state.errors.dimacs(3), realmin);
end
