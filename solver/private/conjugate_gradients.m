function [d, iterations, converged, spent] = conjugate_gradients(apply, precondition, r, tol, max_iter)
% CONJUGATE_GRADIENTS  Solves H d = r, H symmetric positive definite given as
% the function APPLY, preconditioned by PRECONDITION (an approximation of
% H's inverse), from d = 0, until the residual is at most tol times
% norm(r) or after max_iter iterations. APPLY and PRECONDITION return their
% result and the record of their time in the modules (INSTRUMENTS_RECORD);
% spent is their sum.
  d = zeros(size(r));
  residual = r;
  target = tol * norm(r);
  converged = norm(residual) <= target;
  iterations = 0;
  spent = [];
  if converged
    return;
  end
  [preconditioned, spent] = precondition(residual);
  direction = preconditioned;
  rho = residual' * preconditioned;
  for iterations = 1:max_iter
    [Hp, apply_spent] = apply(direction);
    spent = instruments_sum(spent, apply_spent);
    curvature = direction' * Hp;
    if ~(curvature > 0)
      break;
    end
    step = rho / curvature;
    d = d + step * direction;
    residual = residual - step * Hp;
    if norm(residual) <= target
      converged = true;
      return;
    end
    [preconditioned, step_spent] = precondition(residual);
    spent = instruments_sum(spent, step_spent);
    rho_next = residual' * preconditioned;
    direction = preconditioned + (rho_next / rho) * direction;
    rho = rho_next;
  end
end
