function t = test_kxsdp_handover(t)
% What decides the Newton-type family's hand-overs: the stall window and its
% pace towards the tolerance (STALL_CHECK), the ratio the splitting phase's
% rule is fed (ERRORS_RATIO), and an augmented Lagrangian phase that hands
% back the best point it saw, never one worse than it was handed
% (PHASE_ALM).
  t = check_stall(t);
  t = check_ratio(t);
  t = check_best_point(t);
end

% A window of four: the oldest error is three records back.
function t = check_stall(t)
  cases = {
  %  what                                   errors, oldest first             target  stalled
    'window not yet full',                  [1, 0.9, 0.8],                   0,      false
    'a tenfold fall',                       [1, 0.5, 0.2, 0.09],             0,      false
    'a slower fall, no target',             [1, 0.9, 0.8, 0.5],              0,      true
    'a slower fall far from the target',    [1e-3, 8e-4, 6e-4, 5e-4],        1e-6,   true
    'a slower fall on pace to the target',  [2e-6, 1.6e-6, 1.3e-6, 1.05e-6], 1e-6,   false
    'near the target but too slow',         [1.2e-6, 1.19e-6, 1.18e-6, 1.17e-6], 1e-6, true
  };
  for k = 1:size(cases, 1)
    [what, errors, target, expected] = cases{k, :};
    stall = stall_start(4);
    for e = errors
      [stall, stalled] = stall_check(stall, e, target);
    end
    t = check_count(t, stalled == expected, sprintf('stall check, %s: stalled %d', what, stalled));
  end
end

% tol 1e-6 and the tuning table's met_divisor 10, floor_divisor 100,
% lag_factor 10 and gap_share 0.3.
function t = check_ratio(t)
  tuning = solver_tuning();
  cases = {
  %  what                                        dimacs                         residuals           ratio
    'the residuals as they are',                 [1e-3, 0, 1e-4, 0, 1e-5, 0],   [],                 10
    'a met dual residual at the floor',          [1e-3, 0, 1e-9, 0, 0, 0],      [],                 1e4
    'the gap standing in for the dual residual', [1e-8, 0, 1e-8, 0, 1e-5, 0],   [],                 1e-2
    'a lagging primal residual, the gap open',   [1e-8, 0, 1e-10, 0, 1e-5, 0],  [],                 100
    'the residuals of the answer once measured', [1e-7, 0, 1e-8, 0, 1e-7, 0],   [1e-5, 1e-9, 1e-7], 100
  };
  for k = 1:size(cases, 1)
    [what, dimacs, residuals, expected] = cases{k, :};
    ratio = errors_ratio(struct('dimacs', dimacs, 'residuals', residuals), 1e-6, tuning);
    t = check_count(t, abs(ratio / expected - 1) < 1e-12, sprintf('ratio, %s: %g, not %g', what, ratio, expected));
  end
end

% A semidefinite program of order 6 (the largest eigenvalue of a random
% symmetric C: min <-C, X> s.t. trace X = 1), split for a while (to below
% tuning.resume_level, where a phase hands back its best point), then
% handed to the augmented Lagrangian phase for one to three multiplier
% steps from penalties that help it and from ones that do not: whatever
% the phase did, the point it hands back is its best, the one it was
% handed included, and that one comes back as it was, with its sigma.
function t = check_best_point(t)
  n = 6;
  C = randn(n);
  C = C + C';
  I = eye(n);
  [problem, opts] = problem_arguments(I(:)', 1, -C(:), struct('s', n), struct('verbose', 0));
  phase = struct('number', 1, 'tol_switch', 0, 'min_iter', Inf, 'stall_window', 1, 'max_iter', 120);
  for alm_sigma = [1e-3, 1, 1e3]
    for steps = 1:3
      state = state_start(problem, opts, 'newton', tic);
      state = phase_split(state, opts, phase);
      handed = state;
      state.penalty.sigma = alm_sigma;
      [state, status, counts] = phase_alm(state, opts, steps, handed.penalty.sigma);
      if ~any(strcmp(status, {'stalled', 'failed'}))
        continue;
      end
      largest = errors_largest(state.iterate.errors);
      entry = errors_largest(handed.iterate.errors);
      same_units = state.scaled.beta == handed.scaled.beta;
      ok = entry <= state.tuning.resume_level && largest <= entry && counts.improved == (largest < entry);
      if ~counts.improved && same_units
        ok = ok && isequal(state.iterate, handed.iterate) && state.penalty.sigma == handed.penalty.sigma;
      end
      t = check_count(t, ok, sprintf(['augmented Lagrangian phase from sigma %g, %d steps: handed back %.3g ' ...
                                       'from %.3g (improved %d)'], alm_sigma, steps, largest, entry, ...
                                      counts.improved));
    end
  end
end
