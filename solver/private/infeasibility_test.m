function [status, certificate, spent] = infeasibility_test(scaled, cones, x, y, earlier, tol)
% INFEASIBILITY_TEST  Tests the step from the iterates EARLIER
% (INFEASIBILITY_POINT) to x, y as an infeasibility certificate. On an
% infeasible problem the iterates diverge and their steps tend to one:
%   primal infeasible: y with b'y = 1 and -A'y in K* (up to tol): then
%     every x in K has b'y = x'A'y <= 0 < 1, so none has A x = b;
%   dual infeasible: x in K (up to tol) with c'x = -1 and A x = 0 (up to
%     tol): then c - A'y in K* would give 0 <= x'(c - A'y) = -1 for every y.
% Both are measured on the scaled data (b and c of unit norm). status is
% '' when neither holds, or when the scaling of b and c changed between
% the two points (a change of sigma does not matter: the conditions
% themselves are tested); certificate holds rays x and y in the scaled
% variables (SCALING_UNITS 'x_ray', 'y_ray'), y with b'y = 1 and x with
% c'x = -1 in the problem's units; spent, the time in the modules.
  status = '';
  certificate = struct('x', [], 'y', []);
  spent = [];
  if earlier.beta ~= scaled.beta || earlier.gamma ~= scaled.gamma
    return;
  end
  memory = cone_memory(cones, false);
  step = scaled.b' * (y - earlier.y);
  if step > 0
    w = -full(scaled.At * ((y - earlier.y) / step));
    [~, outside, ~, spent] = cone_project_dual(cones, w, memory);
    if kxfrobenius(outside) <= tol
      status = 'primal_infeasible';
      certificate.y = (y - earlier.y) / (step * scaled.beta);
      return;
    end
  end
  step = -(scaled.c' * (x - earlier.x));
  if step > 0
    direction = (x - earlier.x) / step;
    % The distance of x to K is the norm of the projection of -x onto K*
    % (zero on the free part).
    [outside, ~, ~, dual_spent] = cone_project_dual(cones, -direction, memory);
    spent = instruments_sum(spent, dual_spent);
    if hypot(kxfrobenius(scaled.A * direction), kxfrobenius(outside)) <= tol
      status = 'dual_infeasible';
      certificate.x = direction / scaled.gamma;
    end
  end
end
