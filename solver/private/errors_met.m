function met = errors_met(dimacs, tol)
% ERRORS_MET  Whether every one of the six errors is at most tol; a NaN
% meets nothing.
  met = all(abs(dimacs) <= tol);
end
