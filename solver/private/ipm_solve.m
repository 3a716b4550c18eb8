function [dy, dx_free] = ipm_solve(system, h, g, tuning)
% IPM_SOLVE  The solution of the Newton system K u = [h; g] of IPM_SYSTEM
% (h of M's rows, g of the free variables'): the factor's solution, then,
% where its residual is above tuning.refinement(2) times the right-hand
% side's norm, corrected by GMRES on K preconditioned by the factor (at
% most tuning.refinement(1) steps). The residual of M's rows is what the
% primal step loses of A dx = rp. Near the end M grows ill-conditioned and
% its factor is of a shifted matrix: the factor alone leaves 1e-8 to 1e-7
% of the right-hand side, and plain refinement (u += factor \ residual)
% stalls, contracting by shift / (lambda + shift) on the eigenvalues the
% shift swamps, while GMRES removes those few in as many steps.
  r = [h; g];
  u = ipm_factor_solve(system.factor, r);
  residual = r - system.K * u;
  target = tuning.refinement(2) * norm(r);
  if norm(residual) > target
    corrected = u + gmres_correction(system, residual, target, tuning.refinement(1));
    % The estimate GMRES stops on drifts from the true residual in rounding.
    if norm(r - system.K * corrected) < norm(residual)
      u = corrected;
    end
  end
  dy = u(1:system.m);
  dx_free = u(system.m + 1:end);
end

% GMRES for K d = r0 from d = 0, preconditioned on the right by the
% factor: at most STEPS steps, fewer once its estimate of the residual is
% at most TARGET.
function d = gmres_correction(system, r0, target, steps)
  beta = norm(r0);
  V = zeros(numel(r0), steps + 1);
  W = zeros(numel(r0), steps);
  H = zeros(steps + 1, steps);
  V(:, 1) = r0 / beta;
  for k = 1:steps
    W(:, k) = ipm_factor_solve(system.factor, V(:, k));
    v = system.K * W(:, k);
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
