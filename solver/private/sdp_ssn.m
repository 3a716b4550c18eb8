function [point, status, counts, rule, clock] = sdp_ssn(state, x, y, sigma, opts, started, limits, rule)
% SDP_SSN  One inner problem of the augmented Lagrangian method, solved by
% a semismooth Newton method: for the multiplier x (in K) and penalty
% sigma,
%   minimise over y   phi(y) = -b'y + norm(P(y))^2 / (2 sigma),
%   P(y) = projection onto K of w(y) = x + sigma (A'y - c),
% whose gradient A P(y) - b is the primal residual of x_new = P(y). At y,
% z = (P(y) - w(y)) / sigma is in the dual cone and A'y + z - c =
% (x_new - x) / sigma, so every Newton iterate is a primal-dual point with
% its six errors. The direction solves
%   (sigma A J A' + epsilon I) d = -gradient,   J in the generalized
% Jacobian of the projection at w (SDP_CONE_DERIVATIVE), by a Cholesky
% factor or by conjugate gradients (SDP_DIRECTION, which keeps
% counts.expected_cg, the CG steps to expect, from limits.expected_cg on),
% then a backtracking line search on phi. status: 'solved' (every error
% at most opts.tol), 'inner' (the primal residual is small enough for the
% multiplier step, INNER_TARGET), 'failed' (no descent: the line search or
% conjugate gradients gave out), 'limit' (limits.newton steps),
% 'max_time'.
% Every Newton step also calls kxnewton_inner_penalty_adapt on RULE (the
% next inner problem's sigma, the rule's two counters and the count of
% Newton steps so far), fed the Newton iterate's primal and dual
% residuals as its measures A and B: sigma stays fixed within an inner
% problem, and rule.sigma is the next one's.
  s = state.s;
  clock = state.clock;
  counts = struct('newton', 0, 'cg', 0, 'factor', 0, 'line_search', 0, 'expected_cg', limits.expected_cg);
  armijo = 1e-4;
  backtracks = 30;
  [point, clock] = evaluate(state, x, y, sigma, clock);
  status = 'limit';
  for step = 1:limits.newton
    if max(abs(point.errors.dimacs)) <= opts.tol
      status = 'solved';
      return;
    end
    if point.errors.dimacs(1) <= inner_target(point.errors.dimacs, opts.tol, limits.inner_share)
      status = 'inner';
      return;
    end
    if toc(started) > opts.max_time
      status = 'max_time';
      return;
    end
    gradient = point.AP - s.b;
    gradient_norm = norm(gradient);
    epsilon = sigma * max(1e-12, min(1e-6, gradient_norm ^ 2));
    [d, cg_steps, factored, counts.expected_cg, clock] = sdp_direction(state, point.jacobian, gradient, sigma, ...
                                                                       epsilon, opts.newton_system, ...
                                                                       counts.expected_cg, limits.cg, clock);
    counts.newton = counts.newton + 1;
    counts.cg = counts.cg + cg_steps;
    counts.factor = counts.factor + factored;
    rule.steps = rule.steps + 1;
    if opts.adapt.kxnewton_inner_penalty_adapt
      started_rule = tic;
      [rule.sigma, rule.low_count, rule.high_count] = kxnewton_inner_penalty_adapt( ...
          rule.sigma, rule.low_count, rule.high_count, rule.steps, point.errors.dimacs(1), point.errors.dimacs(3), ...
          opts.tol);
      clock = sdp_clock(clock, 'kxnewton_inner_penalty_adapt', toc(started_rule));
    end
    slope = gradient' * d;
    if ~(slope < 0)
      status = 'failed';
      return;
    end
    accepted = false;
    alpha = 1;
    for trial = 1:backtracks
      [candidate, clock] = evaluate(state, x, y + alpha * d, sigma, clock);
      counts.line_search = counts.line_search + 1;
      % phi's change, formed from the difference of the projections: phi
      % itself is too large near the solution to show a small decrease.
      change = -alpha * (s.b' * d) + ((candidate.x - point.x)' * (candidate.x + point.x)) / (2 * sigma);
      if change <= armijo * alpha * slope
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
% of the dual residual, or half the tolerance once that is met. While the
% gap is the one error left, a hundredth of the tolerance: with a large y
% the gap is mostly y'(A x - b), which only a smaller primal residual
% closes.
function target = inner_target(dimacs, tol, share)
  target = max(share * dimacs(3), tol / 2);
  if abs(dimacs(5)) > tol && max(dimacs([1 3])) <= tol
    target = tol / 100;
  end
end

% P, its Jacobian and the six errors at y.
function [point, clock] = evaluate(state, x, y, sigma, clock)
  s = state.s;
  w = x + sigma * (full(s.At * y) - s.c);
  [P, D, point.jacobian, clock] = sdp_cone_derivative(state.cones, w, clock);
  point.y = y;
  point.x = P;
  point.z = D / sigma;
  point.AP = s.A * P;
  [point.errors, ~, clock] = sdp_errors(s, state.norms, P, y, point.z, point.AP, (P - x) / sigma, clock);
end
