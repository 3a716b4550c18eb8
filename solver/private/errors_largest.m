function largest = errors_largest(errors)
% ERRORS_LARGEST  How far a point is from a stop: the largest of its six
% DIMACS errors (ERRORS_DIMACS) and, where they were measured at a
% candidate stop, the residuals of the answer (ERRORS_SOLVED), which are
% then what keeps it from stopping.
  largest = max(abs(errors.dimacs));
  if ~isempty(errors.residuals)
    largest = max(largest, max(abs(errors.residuals)));
  end
end
