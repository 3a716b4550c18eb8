function [d, iterations, converged, seconds] = sdp_pcg(apply, precondition, r, tol, max_iter)
% SDP_PCG  Conjugate gradients for H d = r, H symmetric positive definite
% given as the function APPLY, preconditioned by PRECONDITION (an
% approximation of H's inverse), from d = 0, until the residual is at most
% tol times norm(r) or after max_iter iterations. PRECONDITION returns its
% result and the seconds it spent in the modules; seconds is their sum.
  d = zeros(size(r));
  residual = r;
  target = tol * norm(r);
  converged = norm(residual) <= target;
  iterations = 0;
  seconds = 0;
  if converged
    return;
  end
  [preconditioned, seconds] = precondition(residual);
  direction = preconditioned;
  rho = residual' * preconditioned;
  for iterations = 1:max_iter
    Hp = apply(direction);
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
    [preconditioned, spent] = precondition(residual);
    seconds = seconds + spent;
    rho_next = residual' * preconditioned;
    direction = preconditioned + (rho_next / rho) * direction;
    rho = rho_next;
  end
end
