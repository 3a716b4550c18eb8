function [x, y, info] = family_newton(problem, opts, started)
% FAMILY_NEWTON  The Newton-type family: splitting phases under its own
% rules (PHASE_SPLIT with kxnewton_split_penalty_adapt and
% kxnewton_balance) alternating with augmented Lagrangian phases whose
% inner problems a semismooth Newton method solves (PHASE_ALM). A
% splitting phase hands over when it stalls (tuning.split_stall_window,
% after tuning.handover_min_iter iterations) or, with method 'newton',
% once its largest error is below tuning.handover_tol; 'auto' splits on
% while splitting converges steadily. The augmented Lagrangian phase starts
% from sigma restarted by kxnewton_inner_penalty_restart; when it stalls,
% the next splitting phase restarts sigma by kxnewton_split_penalty_restart,
% and its first iteration rescales it once more (phase number 2 and up).
  state = state_start(problem, opts, 'newton', started);
  tuning = state.tuning;
  tol_switch = tuning.handover_tol * strcmp(opts.method, 'newton');
  phase = struct('number', 1, 'tol_switch', tol_switch, 'min_iter', tuning.handover_min_iter, ...
                 'stall_window', tuning.split_stall_window);
  max_outer = tuning.alm_outer;
  report = struct('split', 0, 'outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'alm_phases', 0);
  regime = -1;
  while true
    phase.max_iter = opts.max_iter - state.iter;
    iter_before = state.iter;
    [state, status] = phase_split(state, opts, phase);
    report.split = report.split + state.iter - iter_before;
    if ~strcmp(status, 'switch') || state.iter >= opts.max_iter
      break;
    end
    [state.penalty, spent] = penalty_restart(state.penalty, 'inner_restart', residual_ratio(state), regime, ...
                                             report.alm_phases);
    state.instruments = instruments_add(state.instruments, spent);
    max_outer = min(max_outer, opts.max_iter - state.iter);
    [state, status, counts] = phase_alm(state, opts, max_outer);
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
    phase.tol_switch = max(abs(state.iterate.errors.dimacs)) / tuning.return_divisor;
    phase.min_iter = 2 * phase.min_iter;
    [state.penalty, spent] = penalty_restart(state.penalty, 'split_restart', residual_ratio(state));
    state.instruments = instruments_add(state.instruments, spent);
  end
  if any(strcmp(status, {'switch', 'stalled'}))
    status = 'max_iter';
  end
  [x, y, info] = solve_report(problem, state, status);
  info.method = 'split';
  if report.alm_phases > 0
    info.method = 'split+newton';
  end
  info.phases = report;
end

% The primal residual over the dual one, the ratio both restart rules read.
function ratio = residual_ratio(state)
  errors = state.iterate.errors.dimacs;
  ratio = errors(1) / max(errors(3), realmin);
end
