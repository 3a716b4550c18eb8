function [dx, dy, dz] = ipm_direction(state, r, residuals)
% IPM_DIRECTION  A search direction of the interior-point method at the
% state's iterate, scaled by F (state.S, CONE_SCALING), for the
% complementarity right-hand side r (CONE_COMPLEMENTARITY) and the
% residuals rp = b - A x and rd = c - A'y - z (with F rd, the same for
% both directions of an iteration):
%   A dx = rp,   A'dy + dz = rd,   dx + F dz = r   (on the cones)
% with dz = 0 on the free variables, whose rows of the second equation are
% Af'dy = rd. With dz = rd - A'dy and dx = r - F dz, the first equation is
% the system of IPM_SYSTEM: M dy + Af dx_f = rp - A (r - F rd).
  s = state.scaled;
  cones = state.cones;
  free = 1:cones.f;
  v = r - residuals.F_rd;
  [dy, dx_free] = ipm_solve(state.system, residuals.rp - s.A * v, residuals.rd(free), state.tuning);
  At_dy = full(s.At * dy);
  dz = residuals.rd - At_dy;
  dz(free) = 0;
  dx = v + cone_scaling_apply(cones, state.S, At_dy);
  dx(free) = dx_free;
end
