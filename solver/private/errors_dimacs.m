function [errors, scaled_residuals, spent] = errors_dimacs(scaled, x, y, z, Ax, dual_residual)
% ERRORS_DIMACS  The six DIMACS errors of an iterate of the scaled problem
% (SCALING_MAKE): residuals, objectives and x'z in the problem's own units,
% the cone violations 0 (x and z are in K by construction; SOLVE_REPORT
% measures them on the answer). scaled_residuals: the norms of the two
% residuals in the units of the iteration. dual_residual is A'y + z - c,
% scaled; spent, the time in kxfrobenius (INSTRUMENTS_RECORD). residuals,
% those of the answer, are measured only at a candidate stop
% (ERRORS_SOLVED); [] here.
  started = tic;
  primal_residual = Ax - scaled.b;
  scaled_residuals = [kxfrobenius(primal_residual), kxfrobenius(dual_residual)];
  rp = scaled.beta * kxfrobenius(primal_residual ./ scaled.d) / scaled.norms.b1;
  rd = scaled.gamma * kxfrobenius(dual_residual ./ scaled.e) / scaled.norms.c1;
  spent = instruments_record('kxfrobenius', toc(started));
  units = scaled.beta * scaled.gamma;
  errors.pobj = units * (scaled.c' * x);
  errors.dobj = units * (scaled.b' * y);
  objectives = 1 + abs(errors.pobj) + abs(errors.dobj);
  errors.dimacs = [rp, 0, rd, 0, (errors.pobj - errors.dobj) / objectives, units * (x' * z) / objectives];
  errors.residuals = [];
end
