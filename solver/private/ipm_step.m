function state = ipm_step(state)
% IPM_STEP  One iteration of the interior-point method from the state's
% iterate (x, y, z), scaled by state.S, with the residuals IPM_CHECK
% measured, by Mehrotra's predictor-corrector:
%   1. the Schur matrix M = A F A' at the scaling (CONE_SCHUR_MATRIX) and
%      the factor of the Newton system (IPM_SYSTEM);
%   2. the predictor, the direction to x o z = 0 (IPM_DIRECTION), and the
%      step lengths it allows; the centring sigma = (mu_p / mu)^e, mu_p the
%      complementarity it would reach, e = max(1, p min(steps)^2) with p
%      tuning.ipm_centring_power (short predictor steps centre more), and
%      at least tuning.ipm_centring_floor; once the residuals' errors meet
%      tol, sigma mu is at least L / (2 nu), L = y'rp - x'rd what the
%      residuals leave in the gap (c'x - b'y = x'z - L): where the solves
%      cannot lower rp further and y keeps growing (a problem without a
%      primal interior), x'z at L / 2 makes the gap and x'z equal, the
%      least their larger can be, where pushing x'z to 0 leaves a gap of L
%      (a degenerate assignment problem stalled at a gap of 1.5e-6 with
%      x'z at 1e-9);
%   3. the corrector, the direction to x o z = sigma mu e with the
%      predictor's second-order term, from the same factor;
%   4. separate primal and dual steps, each the fraction gamma = f(1) +
%      f(2) min(the predictor's steps) of the way to the boundary (f,
%      tuning.ipm_fraction) and at most 1, cut back by
%      tuning.ipm_backtrack while the new point's scaling fails (positive
%      definiteness lost to rounding).
  tuning = state.tuning;
  cones = state.cones;
  s = state.scaled;
  it = state.iterate;
  residuals = it.residuals;
  % Once the dual steps have reached feasibility, rd is rounding alone,
  % and F rd (four products of order n for each semidefinite block) buys
  % nothing.
  residuals.F_rd = zeros(size(residuals.rd));
  if norm(residuals.rd) > eps * norm(it.z)
    residuals.F_rd = cone_scaling_apply(cones, state.S, residuals.rd);
  end

  [M, spent] = cone_schur_matrix(cones, state.S, s.At);
  state.instruments = instruments_add(state.instruments, spent);
  % The Newton system's rows are the scaled constraints' and the free
  % variables' dual rows: their residuals weigh as in the problem's own.
  state.system = ipm_system(M, s.A(:, 1:cones.f), 1 ./ [s.d; s.e(1:cones.f)], tuning);
  state.counts.sparse = state.counts.sparse + issparse(M);
  state.counts.shifted = state.counts.shifted + state.system.shifted;
  M = [];

  mu = (it.x' * it.z) / state.nu;
  [dx, dy, dz] = ipm_direction(state, cone_complementarity(cones, state.S, 0, [], []), residuals);
  [primal, dual, spent] = step_lengths(state, dx, dz, 1);
  state.instruments = instruments_add(state.instruments, spent);
  mu_predicted = ((it.x + primal * dx)' * (it.z + dual * dz)) / state.nu;
  centring = min(1, max(tuning.ipm_centring_floor, ...
                        max(0, mu_predicted / mu) ^ max(1, tuning.ipm_centring_power * min(primal, dual) ^ 2)));
  if max(abs(it.errors.dimacs([1 3]))) <= state.tol
    left_in_gap = it.y' * residuals.rp - it.x' * residuals.rd;
    centring = max(centring, min(1, left_in_gap / (2 * state.nu * mu)));
  end
  gamma = tuning.ipm_fraction(1) + tuning.ipm_fraction(2) * min(primal, dual);

  r = cone_complementarity(cones, state.S, centring * mu, dx, dz);
  [dx, dy, dz] = ipm_direction(state, r, residuals);
  [primal, dual, spent] = step_lengths(state, dx, dz, gamma);
  state.instruments = instruments_add(state.instruments, spent);
  while true
    x = it.x + primal * dx;
    z = it.z + dual * dz;
    [S, ok, spent] = cone_scaling(cones, x, z, state.direction);
    state.instruments = instruments_add(state.instruments, spent);
    if ok
      break;
    end
    state.counts.backtracks = state.counts.backtracks + 1;
    primal = tuning.ipm_backtrack * primal;
    dual = tuning.ipm_backtrack * dual;
  end
  state.S = S;
  state.iterate.x = x;
  state.iterate.y = it.y + dual * dy;
  state.iterate.z = z;
  state.iterate.centring = centring;
  state.iter = state.iter + 1;
end

% The steps along dx and dz: FRACTION of the way to the boundary, at most 1.
% A boundary at least 1 / FRACTION away gives a step of exactly 1 (the
% product of FRACTION and its inverse may round below it), which takes the
% residual rp or rd to 0.
function [primal, dual, spent] = step_lengths(state, dx, dz, fraction)
  limit = 1 / fraction;
  [primal, spent] = cone_step_length(state.cones, state.S, dx, 'x', limit);
  [dual, dual_spent] = cone_step_length(state.cones, state.S, dz, 'z', limit);
  spent = instruments_sum(spent, dual_spent);
  primal = step_within(primal, fraction, limit);
  dual = step_within(dual, fraction, limit);
end

function step = step_within(alpha, fraction, limit)
  step = 1;
  if alpha < limit
    step = min(1, fraction * alpha);
  end
end
