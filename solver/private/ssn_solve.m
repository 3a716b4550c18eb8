function [point, status, steps, state] = ssn_solve(state, x, y, opts)
% SSN_SOLVE  One inner problem of the augmented Lagrangian method, solved by
% a semismooth Newton method: for the multiplier x (in K) and the penalty
% sigma in force (state.penalty.sigma),
%   minimise over y   phi(y) = -b'y + norm(P(y))^2 / (2 sigma),
%   P(y) = projection onto K of w(y) = x + sigma (A'y - c),
% whose gradient A P(y) - b is the primal residual of x_new = P(y). At y,
% z = (P(y) - w(y)) / sigma is in the dual cone and A'y + z - c =
% (x_new - x) / sigma, so every Newton iterate is a primal-dual point with
% its six errors. The direction solves
%   (sigma A J A' + epsilon I) d = -gradient,   J in the generalized
% Jacobian of the projection at w (CONE_PROJECT), by SSN_DIRECTION, then a
% backtracking line search on phi. Every Newton step also feeds the inner
% penalty rule (PENALTY_INNER_ADAPT), which tunes the next inner problem's
% sigma. status: 'solved' (ERRORS_SOLVED), 'inner' (the
% primal residual is small enough for the multiplier step, INNER_TARGET),
% 'failed' (no descent: the line search or conjugate gradients gave out),
% 'limit' (tuning.newton_steps steps), 'max_time'. steps: the Newton and CG
% steps taken, the directions the factor gave and the line search's
% trials. state carries the penalty, the instruments and the CG steps the
% next direction is expected to take (state.expected_cg).
  tuning = state.tuning;
  s = state.scaled;
  sigma = state.penalty.sigma;
  steps = struct('newton', 0, 'cg', 0, 'factor', 0, 'line_search', 0);
  [point, spent] = evaluated(state, x, y, sigma);
  state.instruments = instruments_add(state.instruments, spent);
  status = 'limit';
  for step = 1:tuning.newton_steps
    [solved, point.errors, state.iterate.answer_memory, spent] = errors_solved(s, state.cones, point.y, point.AP, ...
                                                                               point.errors, ...
                                                                               state.iterate.answer_memory, opts.tol);
    state.instruments = instruments_add(state.instruments, spent);
    if solved
      status = 'solved';
      return;
    end
    if point.errors.dimacs(1) <= inner_target(point.errors.dimacs, opts.tol, tuning)
      status = 'inner';
      return;
    end
    if instruments_elapsed(state.instruments) > opts.max_time
      status = 'max_time';
      return;
    end
    gradient = point.AP - s.b;
    gradient_norm = norm(gradient);
    epsilon = sigma * max(tuning.regularization(1), min(tuning.regularization(2), gradient_norm ^ 2));
    [d, cg_steps, factored, state] = ssn_direction(state, point.jacobian, gradient, sigma, epsilon, ...
                                                   opts.newton_system);
    steps.newton = steps.newton + 1;
    steps.cg = steps.cg + cg_steps;
    steps.factor = steps.factor + factored;
    residuals = errors_balance(point.errors);
    [state.penalty, spent] = penalty_inner_adapt(state.penalty, residuals(1), residuals(2), opts.tol);
    state.instruments = instruments_add(state.instruments, spent);
    slope = gradient' * d;
    if ~(slope < 0)
      status = 'failed';
      return;
    end
    accepted = false;
    alpha = 1;
    for trial = 1:tuning.backtracks
      [candidate, spent] = evaluated(state, x, y + alpha * d, sigma);
      state.instruments = instruments_add(state.instruments, spent);
      steps.line_search = steps.line_search + 1;
      % phi's change, formed from the difference of the projections: phi
      % itself is too large near the solution to show a small decrease.
      change = -alpha * (s.b' * d) + ((candidate.x - point.x)' * (candidate.x + point.x)) / (2 * sigma);
      if change <= tuning.armijo * alpha * slope
        accepted = true;
        break;
      end
      alpha = alpha / 2;
    end
    if ~accepted
      status = 'failed';
      return;
    end
    y = y + alpha * d;
    point = candidate;
  end
end

% How small the primal residual must be for the multiplier step: a share
% of the dual residual, or a part of the tolerance once that is met. While
% the gap is the one error left, a smaller part: with a large y the gap is
% mostly y'(A x - b), which only a smaller primal residual closes.
function target = inner_target(dimacs, tol, tuning)
  target = max(tuning.inner_share * dimacs(3), tol / tuning.inner_tol_divisor);
  if abs(dimacs(5)) > tol && max(dimacs([1 3])) <= tol
    target = tol / tuning.gap_tol_divisor;
  end
end

% P, its Jacobian and the six errors at y.
function [point, spent] = evaluated(state, x, y, sigma)
  s = state.scaled;
  w = x + sigma * (full(s.At * y) - s.c);
  [P, D, point.jacobian, spent] = cone_project(state.cones, w);
  point.y = y;
  point.x = P;
  point.z = D / sigma;
  point.AP = s.A * P;
  [point.errors, ~, errors_spent] = errors_dimacs(s, P, y, point.z, point.AP, (P - x) / sigma);
  spent = instruments_sum(spent, errors_spent);
end
