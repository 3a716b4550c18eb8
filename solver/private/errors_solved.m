function [solved, errors, memory, spent] = errors_solved(scaled, cones, y, Ax, errors, memory, tol)
% ERRORS_SOLVED  Whether a solve may stop as solved at a point with the six
% DIMACS errors ERRORS (ERRORS_DIMACS): they are all at most tol (a NaN
% meets nothing), and so are the relative residuals of the answer
% (ERRORS_RESIDUALS), which divide by the 2-norms of b and c, not their
% 1-norms, and measure c - A'y itself; a theta program of order n meets the
% first with a c - A'y about n times farther from K* than the second
% allows. The residuals cost a projection, so they are measured only where
% the DIMACS errors are met, and kept in errors.residuals. MEMORY and spent
% as ERRORS_RESIDUALS's.
  spent = [];
  solved = all(abs(errors.dimacs) <= tol);
  if solved
    [errors.residuals, memory, spent] = errors_residuals(scaled, cones, y, Ax, errors, memory);
    solved = all(abs(errors.residuals) <= tol);
  end
end
