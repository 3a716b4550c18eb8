function [errors, scaled_residuals, clock] = sdp_errors(s, norms, x, y, z, Ax, dual_residual, clock)
% SDP_ERRORS  The six DIMACS errors of the iterate, from the scaled one
% (SDP_SCALE): residuals, objectives and x'z in the problem's own units,
% the cone violations 0 (x and z are in K by construction; the final
% report measures them). scaled_residuals: the norms of the two residuals
% in the units of the iteration. dual_residual is A'y + z - c, scaled.
  started = tic;
  primal_residual = Ax - s.b;
  scaled_residuals = [kxfrobenius(primal_residual), kxfrobenius(dual_residual)];
  rp = s.beta * kxfrobenius(primal_residual ./ s.d) / norms.b1;
  rd = s.gamma * kxfrobenius(dual_residual ./ s.e) / norms.c1;
  clock = sdp_clock(clock, 'kxfrobenius', toc(started));
  units = s.beta * s.gamma;
  errors.pobj = units * (s.c' * x);
  errors.dobj = units * (s.b' * y);
  objectives = 1 + abs(errors.pobj) + abs(errors.dobj);
  errors.dimacs = [rp, 0, rd, 0, (errors.pobj - errors.dobj) / objectives, units * (x' * z) / objectives];
end
