function [residuals, memory, spent] = errors_residuals(scaled, cones, y, Ax, errors, memory)
% ERRORS_RESIDUALS  The relative residuals of the answer a caller gets back,
% x and y of the scaled problem taken to the problem's own units, as the
% interior-point codes report them:
%   [||A x - b|| / (1 + ||b||),  distance of c - A'y to K* / (1 + ||c||),
%    (c'x - b'y) / (1 + |c'x| + |b'y|)]
% with 2-norms (Frobenius norms of the semidefinite blocks). The dual one
% is measured on c - A'y itself, the dual slack a SeDuMi-style caller
% forms, not on a separate z: its distance to K* is the norm of the
% projection of -(c - A'y) onto K (CONE_PROJECT_DUAL), from the negative
% eigenvalues of its semidefinite blocks. Ax is A x and ERRORS the six
% DIMACS errors of the point (ERRORS_DIMACS), in the scaled units; MEMORY is
% what these projections carry from one to the next (CONE_MEMORY); spent,
% the time in the modules (INSTRUMENTS_RECORD).
  started = tic;
  primal = scaled.beta * kxfrobenius((Ax - scaled.b) ./ scaled.d) / scaled.norms.b2;
  spent = instruments_record('kxfrobenius', toc(started));
  slack = scaling_units(scaled, 'z', scaled.c - full(scaled.At * y), 'problem');
  [~, outside, memory, projection_spent] = cone_project_dual(cones, slack, memory);
  started = tic;
  dual = kxfrobenius(outside) / scaled.norms.c2;
  spent = instruments_sum(instruments_sum(spent, projection_spent), instruments_record('kxfrobenius', toc(started)));
  residuals = [primal, dual, errors.dimacs(5)];
end
