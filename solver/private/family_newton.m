function [x, y, info] = family_newton(problem, opts, started)
% FAMILY_NEWTON  The Newton-type family: splitting phases under its own
% rules (PHASE_SPLIT with kxnewton_split_penalty_adapt and
% kxnewton_balance) alternating with augmented Lagrangian phases whose
% inner problems a semismooth Newton method solves (PHASE_ALM). A
% splitting phase hands over when it stalls (tuning.split_stall_window,
% after tuning.handover_min_iter iterations) or once its largest error is
% below tuning.handover_tol. The augmented Lagrangian phase starts
% from sigma restarted by kxnewton_inner_penalty_restart and ends at its
% best point with that point's sigma (PHASE_ALM). Where its inner solves
% failed after it had gained ground, a new augmented Lagrangian phase
% starts from there; where it stalled, or failed having gained nothing,
% the next splitting phase resumes from that point, restarts its sigma by
% kxnewton_split_penalty_restart, and its first iteration rescales it once
% more (phase number 2 and up). That phase hands over again once its
% largest error is tuning.return_divisor times below the point it resumed
% from, or when it stalls after its least number of iterations, which
% doubles (from tuning.handover_min_iter) only where the augmented
% Lagrangian phase gained nothing on the point it was handed. Each augmented Lagrangian phase starts from
% the best point the earlier ones reached where the splitting since has not
% improved on it, and so does the answer of a solve stopped by a limit.
  state = state_start(problem, opts, 'newton', started);
  tuning = state.tuning;
  phase = struct('number', 1, 'tol_switch', tuning.handover_tol, 'min_iter', tuning.handover_min_iter, ...
                 'stall_window', tuning.split_stall_window);
  max_outer = tuning.alm_outer;
  report = struct('split', 0, 'outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'alm_phases', 0);
  regime = -1;
  splits = true;
  best = [];
  while true
    if splits
      phase.max_iter = opts.max_iter - state.iter;
      iter_before = state.iter;
      [state, status] = phase_split(state, opts, phase);
      report.split = report.split + state.iter - iter_before;
      if ~strcmp(status, 'switch') || state.iter >= opts.max_iter
        break;
      end
    end
    % Newton steps start from the best point of those before them where the
    % splitting since only lost ground.
    [state, best] = best_taken(state, best);
    entry_sigma = state.penalty.sigma;
    [state.penalty, spent] = penalty_restart(state.penalty, 'inner_restart', residual_ratio(state), regime, ...
                                             report.alm_phases);
    state.instruments = instruments_add(state.instruments, spent);
    max_outer = min(max_outer, opts.max_iter - state.iter);
    [state, status, counts] = phase_alm(state, opts, max_outer, entry_sigma);
    best = struct('iterate', state.iterate, 'sigma', state.penalty.sigma, ...
                  'largest', errors_largest(state.iterate.errors), 'units', [state.scaled.beta, state.scaled.gamma]);
    report.alm_phases = report.alm_phases + 1;
    report.outer = report.outer + counts.outer;
    report.newton = report.newton + counts.newton;
    report.cg = report.cg + counts.cg;
    report.factor = report.factor + counts.factor;
    if ~any(strcmp(status, {'stalled', 'failed'})) || state.iter >= opts.max_iter
      break;
    end
    regime = 0;
    % Inner solves that failed after the phase had gained ground leave its
    % best point to a new phase of Newton steps under a restarted sigma:
    % splitting from there threw the errors of control problems back up.
    splits = ~(strcmp(status, 'failed') && counts.improved);
    if ~splits
      continue;
    end
    % Back to splitting, where the Newton steps stalled: from the best
    % point they reached; a longer phase before the next hand-over only
    % where they gained nothing.
    phase.number = phase.number + 1;
    phase.tol_switch = errors_largest(state.iterate.errors) / tuning.return_divisor;
    if ~counts.improved
      phase.min_iter = 2 * phase.min_iter;
    end
    [state.penalty, spent] = penalty_restart(state.penalty, 'split_restart', residual_ratio(state));
    state.instruments = instruments_add(state.instruments, spent);
  end
  if any(strcmp(status, {'switch', 'stalled', 'failed'}))
    status = 'max_iter';
  end
  if any(strcmp(status, {'max_iter', 'max_time'}))
    state = best_taken(state, best);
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

% The state at BEST, the best point the augmented Lagrangian phases
% reached ([] before the first), and its sigma, where it is better than the
% iterate now and near enough a solution (tuning.resume_level, PHASE_ALM):
% moved to the units the balancing rules have given the
% problem since (SCALING_REBALANCE, sigma as PENALTY_BALANCE moves it).
function [state, best] = best_taken(state, best)
  if isempty(best) || best.largest > state.tuning.resume_level || best.largest >= errors_largest(state.iterate.errors)
    return;
  end
  moved = [state.scaled.beta, state.scaled.gamma] ./ best.units;
  [~, best.iterate] = scaling_rebalance(state.scaled, best.iterate, moved(1), moved(2));
  best.sigma = best.sigma * moved(2) / moved(1);
  best.units = [state.scaled.beta, state.scaled.gamma];
  state.iterate = best.iterate;
  state.penalty.sigma = best.sigma;
end
