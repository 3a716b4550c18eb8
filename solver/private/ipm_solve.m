function [dy, dx_free] = ipm_solve(system, h, g, tuning)
% IPM_SOLVE  The solution of the Newton system of IPM_SYSTEM for the
% right-hand sides h (of M) and g (of the free variables' rows), from its
% factor, then refined (at most tuning.refinement steps, while the
% residual keeps falling by half) against the matrix itself: a factor of
% a shifted matrix solves the system it was made for, not M's.
  r = [h; g];
  solution = ipm_factor_solve(system.factor, r);
  residual = r - system.K * solution;
  for step = 1:tuning.refinement
    next_solution = solution + ipm_factor_solve(system.factor, residual);
    next = r - system.K * next_solution;
    if ~(norm(next) < norm(residual) / 2)
      break;
    end
    solution = next_solution;
    residual = next;
  end
  dy = solution(1:system.m);
  dx_free = solution(system.m + 1:end);
end
