function [state, status, counts] = sdp_alm_phase(state, opts, started, limits)
% SDP_ALM_PHASE  The augmented Lagrangian method on the dual, from the
% state the splitting phase left: each iteration solves its inner problem
% in y by SDP_SSN for the multiplier x and penalty sigma, then takes x =
% P(y), the projection that makes the primal-dual point. sigma is tuned
% by kxnewton_inner_penalty_adapt at every Newton step (SDP_SSN), fed the
% Newton iterate's primal residual (measure A, which the inner solve
% drives down) and dual one (measure B, which a larger sigma drives down),
% against the reference opts.tol: every fifth step it rises while the dual
% residual lags and falls while the primal one does. Each new multiplier
% restarts the inner solver, its sigma by kxnewton_inner_penalty_restart
% from that result and the residuals' ratio (the dual residual lagging
% raises it by half, up to 10000). An inner solve that fails (no
% descent) keeps x and restarts sigma by kxnewton_inner_penalty_restart
% from the point's residual ratio (the primal one lagging halves sigma and
% its cap). status: 'solved', 'max_time', or 'stalled' after
% limits.failures inner failures in a row, after limits.outer iterations,
% or when the largest error fell less than tenfold over the last
% limits.stall_window iterations (multiplier steps that crawl while the
% inner problems are solved in a step or two, where splitting goes
% faster), which hands the solve back to a splitting phase; or
% 'primal_infeasible' / 'dual_infeasible' when the step over the last
% limits.infeasibility_period iterations is a certificate
% (SDP_INFEASIBILITY): on an infeasible problem the multiplier steps
% diverge as the splitting iterates do.
  x = state.x;
  y = state.y;
  sigma = state.sigma;
  rule = struct('sigma', sigma, 'low_count', 0, 'high_count', 0, 'steps', 0);
  failures = 0;
  counts = struct('outer', 0, 'newton', 0, 'cg', 0, 'factor', 0, 'line_search', 0, 'failures', 0);
  status = 'stalled';
  largest = zeros(limits.outer, 1);
  previous = sdp_iterate_mark(state.s, x, y);
  for outer = 1:limits.outer
    [point, inner, spent, rule, state.clock] = sdp_ssn(state, x, y, sigma, opts, started, limits, rule);
    counts.outer = outer;
    counts.newton = counts.newton + spent.newton;
    counts.cg = counts.cg + spent.cg;
    counts.factor = counts.factor + spent.factor;
    counts.line_search = counts.line_search + spent.line_search;
    limits.expected_cg = spent.expected_cg;
    state.iter = state.iter + 1;
    state.progress = sdp_progress(state.progress, state.iter, point.errors, sigma, toc(started));
    residuals = point.errors.dimacs([1 3]);
    if opts.verbose > 0 && opts.log_every > 0
      fprintf('%7s inner problem %d: %s after %d Newton and %d CG steps\n', '', outer, inner, spent.newton, ...
              spent.cg);
    end
    if strcmp(inner, 'failed')
      failures = failures + 1;
      counts.failures = counts.failures + 1;
      if failures >= limits.failures
        break;
      end
      if opts.adapt.kxnewton_inner_penalty_restart
        started_rule = tic;
        sigma = kxnewton_inner_penalty_restart(sigma, residuals(1) / max(residuals(2), realmin), -1, failures);
        state.clock = sdp_clock(state.clock, 'kxnewton_inner_penalty_restart', toc(started_rule));
        rule.sigma = sigma;
      end
      y = point.y;
      continue;
    end
    failures = 0;
    x = point.x;
    y = point.y;
    state = take(state, point, sigma);
    if any(strcmp(inner, {'solved', 'max_time'}))
      status = inner;
      return;
    end
    if mod(outer, limits.infeasibility_period) == 0
      [found, state.certificate, state.clock] = sdp_infeasibility(state.s, state.cones, x, y, previous, ...
                                                                  opts.tol_infeas, state.clock);
      if ~isempty(found)
        status = found;
        return;
      end
      previous = sdp_iterate_mark(state.s, x, y);
    end
    largest(outer) = max(abs(point.errors.dimacs));
    if outer > limits.stall_window && largest(outer) > largest(outer - limits.stall_window) / 10
      break;
    end
    % A new multiplier restarts the inner solver: its sigma, from what the
    % Newton steps made of it, moves on by the residuals' ratio (unless
    % opts.adapt holds that rule).
    sigma = rule.sigma;
    if opts.adapt.kxnewton_inner_penalty_restart
      [sigma, state, previous] = restarted(state, sigma, residuals(1) / max(residuals(2), realmin), previous);
      x = state.x;
      y = state.y;
      rule.sigma = sigma;
    end
  end
  state.sigma = sigma;
end

% sigma at a new multiplier by kxnewton_inner_penalty_restart. Past the
% rule's cap a raise it asks for (the dual residual lagging) still
% happens: b and x change units by what the cap held back, which raises
% the penalty in the problem's own units while sigma stays at the cap; the
% infeasibility test's earlier point follows the units.
function [sigma, state, previous] = restarted(state, asked, ratio, previous)
  started_rule = tic;
  sigma = kxnewton_inner_penalty_restart(asked, ratio, -1, 0);
  % The rule's own factor for this ratio: from sigma = 1 neither of its
  % bounds binds.
  factor = kxnewton_inner_penalty_restart(1, ratio, -1, 0);
  state.clock = sdp_clock(state.clock, 'kxnewton_inner_penalty_restart', toc(started_rule));
  if factor > 1 && sigma < factor * asked
    held_back = factor * asked / sigma;
    state = sdp_rebalance(state, held_back, 1);
    previous = sdp_iterate_mark(state.s, previous.x / held_back, previous.y);
  end
end

% The point as the solve's iterate; the splitting phase's relaxed copy of
% x and the images under A restart from it.
function state = take(state, point, sigma)
  state.x = point.x;
  state.y = point.y;
  state.z = point.z;
  state.sigma = sigma;
  state.errors = point.errors;
  state.multiplier = point.x;
  state.A_multiplier = point.AP;
  state.Az = state.s.A * point.z;
end
