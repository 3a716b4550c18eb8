function [status, certificate, nearness, spent] = ipm_infeasibility(scaled, cones, it, tol, tuning)
% IPM_INFEASIBILITY  Tests the interior-point iterate IT as an
% infeasibility certificate. On an infeasible problem the infeasible-start
% iterates diverge along a ray while the other side's residual falls:
%   primal infeasible: y / b'y with b'y > 0; as -A'y = z + rd - c with z
%     in K*, its distance to K* is at most norm(rd - c) / b'y;
%   dual infeasible: x / -c'x with c'x < 0, x in K, and norm(A x) over
%     -c'x = norm(b - rp) / -c'x.
% nearness, the smaller of the two bounds (Inf where neither side
% diverges), measures how close the iterate came to a certificate (on a
% feasible problem it stays far above tol). Once it is within
% tuning.ipm_certificate_near times tol, INFEASIBILITY_TEST measures the
% distances themselves (with the eigenvalues of the semidefinite blocks),
% and its certificate, at most tol (on the scaled data), is the one
% returned (status '' when none holds); spent, the time in the modules.
  status = '';
  certificate = struct('x', [], 'y', []);
  spent = [];
  gain = scaled.b' * it.y;
  loss = -(scaled.c' * it.x);
  bounds = [Inf, Inf];
  if gain > 0
    bounds(1) = norm(it.residuals.rd - scaled.c) / gain;
  end
  if loss > 0
    bounds(2) = norm(scaled.b - it.residuals.rp) / loss;
  end
  nearness = min(bounds);
  if nearness <= tuning.ipm_certificate_near * tol
    origin = infeasibility_point(scaled, zeros(size(it.x)), zeros(size(it.y)));
    [status, certificate, spent] = infeasibility_test(scaled, cones, it.x, it.y, origin, tol);
  end
end
