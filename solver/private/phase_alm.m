function [state, status, counts] = phase_alm(state, opts, max_outer, entry_sigma)
% PHASE_ALM  The augmented Lagrangian method on the dual, from the state the
% splitting phase left: each iteration solves its inner problem in y for
% the multiplier x and penalty sigma (SSN_SOLVE), then takes x = P(y), the
% projection that makes the primal-dual point. sigma is tuned at every
% Newton step (PENALTY_INNER_ADAPT) and restarted at each new multiplier
% (PENALTY_MULTIPLIER_RESTART, which may also change the units of b and
% x); an inner solve that fails (no descent) keeps x and restarts sigma
% from the point's residual ratio (PENALTY_RESTART). status:
% 'solved', 'max_time', 'failed' after tuning.alm_failures inner failures
% in a row, 'stalled' after max_outer iterations or when the phase stops
% making progress: the best point's largest error (ERRORS_LARGEST) fell
% less than tenfold over the last tuning.alm_stall_window multiplier steps
% and, at that pace, would not reach opts.tol within as many more
% (STALL_CHECK; failed inner solves take none). A phase that fails or
% stalls leaves the solve at its best point, the one it was handed
% included (its sigma ENTRY_SIGMA, the one in force before the inner
% restart), with the sigma that point was found with: the multiplier steps
% after it gained nothing. It does so only where that point's largest
% error is at most tuning.resume_level: farther out, the steps may be
% running along an infeasibility certificate, which the step between
% iterates shows and going back would lose. Or 'primal_infeasible' / 'dual_infeasible' when
% the step over the last tuning.alm_infeasibility iterations is a
% certificate (INFEASIBILITY_TEST): on an infeasible problem the multiplier
% steps diverge as the splitting iterates do. counts: the phase's multiplier
% steps (outer), Newton and CG steps, directions from the factor, line
% search trials and failures, and whether the phase improved on the point
% it started from (improved).
  tuning = state.tuning;
  x = state.iterate.x;
  y = state.iterate.y;
  state.penalty = penalty_enter(state.penalty, 'alm');
  failures = 0;
  counts = struct('outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'line_search', 0, 'failures', 0, ...
                  'improved', false);
  status = 'stalled';
  best = struct('iterate', state.iterate, 'sigma', entry_sigma, 'largest', errors_largest(state.iterate.errors));
  stall = stall_start(tuning.alm_stall_window + 1);
  earlier = infeasibility_point(state.scaled, x, y);
  state.expected_cg = tuning.expected_cg;
  % How the log tells each inner status (SSN_SOLVE).
  outcomes = struct('inner', 'was solved closely enough for a multiplier step', 'solved', 'met the tolerance', ...
                    'failed', 'failed (no descent)', 'limit', 'stopped at the limit of Newton steps', ...
                    'max_time', 'ran out of time');
  for outer = 1:max_outer
    [point, inner, steps, state] = ssn_solve(state, x, y, opts);
    counts.outer = outer;
    counts.newton = counts.newton + steps.newton;
    counts.cg = counts.cg + steps.cg;
    counts.factor = counts.factor + steps.factor;
    counts.line_search = counts.line_search + steps.line_search;
    state.iter = state.iter + 1;
    if state.instruments.shows_progress
      state.instruments = instruments_progress(state.instruments, state.iter, point.errors, state.penalty.sigma);
    end
    residuals = errors_balance(point.errors);
    ratio = residuals(1) / max(residuals(2), realmin);
    if opts.verbose > 0 && opts.log_every > 0
      fprintf('%7s inner problem %d %s after %d Newton and %d CG steps\n', '', outer, outcomes.(inner), ...
              steps.newton, steps.cg);
    end
    if strcmp(inner, 'failed')
      failures = failures + 1;
      counts.failures = counts.failures + 1;
      if failures >= tuning.alm_failures
        status = 'failed';
        break;
      end
      [state.penalty, spent] = penalty_restart(state.penalty, 'inner_restart', ratio, -1, failures);
      state.instruments = instruments_add(state.instruments, spent);
      y = point.y;
      continue;
    end
    failures = 0;
    x = point.x;
    y = point.y;
    state.iterate = taken(state.iterate, point, state.scaled);
    largest = errors_largest(point.errors);
    if largest < best.largest
      best = struct('iterate', state.iterate, 'sigma', state.penalty.sigma, 'largest', largest);
      counts.improved = true;
    end
    if any(strcmp(inner, {'solved', 'max_time'}))
      status = inner;
      return;
    end
    if mod(outer, tuning.alm_infeasibility) == 0
      [found, certificate, spent] = infeasibility_test(state.scaled, state.cones, x, y, earlier, opts.tol_infeas);
      state.instruments = instruments_add(state.instruments, spent);
      if ~isempty(found)
        status = found;
        state.certificate = certificate;
        return;
      end
      earlier = infeasibility_point(state.scaled, x, y);
    end
    [stall, stalled] = stall_check(stall, best.largest, opts.tol);
    if stalled
      break;
    end
    % A new multiplier restarts the inner solver, its sigma from what the
    % Newton steps made of it.
    [state.penalty, held_back, spent] = penalty_multiplier_restart(state.penalty, ratio);
    state.instruments = instruments_add(state.instruments, spent);
    if held_back > 1
      % The best point moves to the new units with the iterate, its sigma
      % as a balancing rule's would (PENALTY_BALANCE).
      [~, best.iterate] = scaling_rebalance(state.scaled, best.iterate, held_back, 1);
      best.sigma = best.sigma / held_back;
      [state.scaled, state.iterate] = scaling_rebalance(state.scaled, state.iterate, held_back, 1);
      earlier = infeasibility_point(state.scaled, earlier.x / held_back, earlier.y);
      x = state.iterate.x;
      y = state.iterate.y;
    end
  end
  if best.largest <= tuning.resume_level
    state.iterate = best.iterate;
    state.penalty.sigma = best.sigma;
  end
end

% The point as the solve's iterate; the splitting phase's relaxed copy of x
% and the images under A restart from it.
function iterate = taken(iterate, point, scaled)
  iterate.x = point.x;
  iterate.y = point.y;
  iterate.z = point.z;
  iterate.errors = point.errors;
  iterate.multiplier = point.x;
  iterate.A_multiplier = point.AP;
  iterate.Az = scaled.A * point.z;
end
