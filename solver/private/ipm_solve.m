function [dy, dx_free] = ipm_solve(system, h, g, tuning)
% IPM_SOLVE  The solution of the Newton system K u = [h; g] of IPM_SYSTEM
% (h of M's rows, g of the free variables'): the factor's solution, then,
% where its residual is above tuning.refinement(2) times the right-hand
% side's, corrected by GMRES on K preconditioned by the factor (at most
% tuning.refinement(1) steps). The residual of M's rows is what the
% primal step loses of A dx = rp. Near the end M grows ill-conditioned and
% its factor is of a shifted matrix: the factor alone leaves 1e-8 to 1e-7
% of the right-hand side, and plain refinement (u += factor \ residual)
% stalls, contracting by shift / (lambda + shift) on the eigenvalues the
% shift swamps, while GMRES removes those few in as many steps.
% The residual is measured in the problem's own rows (each row weighted by
% system.weights, the inverse of its scaling), where the answer's errors
% are: the rows that scaling shrank most carry a leftover of the scaled
% rows magnified as much (2e4 times on a control problem, whose primal
% error rose from 3e-8 to 4.6e-6 at its first shifted factor). GMRES
% restarts from the true residual while steps remain, as its own estimate
% drifts from it in rounding; a correction that does not lower the true
% residual ends it.
  r = [h; g];
  w = system.weights;
  u = ipm_factor_solve(system.factor, r);
  residual = w .* (r - system.K * u);
  target = tuning.refinement(2) * norm(w .* r);
  steps = tuning.refinement(1);
  while steps > 0 && norm(residual) > target
    [d, taken] = gmres_correction(system, residual, target, steps);
    steps = steps - taken;
    corrected = w .* (r - system.K * (u + d));
    if ~(norm(corrected) < norm(residual))
      break;
    end
    u = u + d;
    residual = corrected;
  end
  dy = u(1:system.m);
  dx_free = u(system.m + 1:end);
end

% GMRES for diag(w) K d = r0 from d = 0, preconditioned on the right by
% the factor: at most STEPS steps (TAKEN), fewer once its estimate of the
% residual is at most TARGET.
function [d, k] = gmres_correction(system, r0, target, steps)
  w = system.weights;
  beta = norm(r0);
  V = zeros(numel(r0), steps + 1);
  W = zeros(numel(r0), steps);
  H = zeros(steps + 1, steps);
  V(:, 1) = r0 / beta;
  for k = 1:steps
    W(:, k) = ipm_factor_solve(system.factor, V(:, k) ./ w);
    v = w .* (system.K * W(:, k));
    for i = 1:k
      H(i, k) = V(:, i)' * v;
      v = v - H(i, k) * V(:, i);
    end
    H(k + 1, k) = norm(v);
    rhs = [beta; zeros(k, 1)];
    coefficients = H(1:k + 1, 1:k) \ rhs;
    if norm(rhs - H(1:k + 1, 1:k) * coefficients) <= target || ~(H(k + 1, k) > 0)
      break;
    end
    V(:, k + 1) = v / H(k + 1, k);
  end
  d = W(:, 1:k) * coefficients;
end
