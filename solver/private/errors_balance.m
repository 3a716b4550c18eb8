function residuals = errors_balance(errors)
% ERRORS_BALANCE  The primal and dual residuals the penalty rules balance:
% the DIMACS ones (ERRORS_DIMACS), or, at a point where those are met but
% the residuals of the answer are not (ERRORS_SOLVED), the latter, which
% are then what still has to fall. Where the two measures disagree on
% which side lags (a theta program's dual residual relative to 1 + ||c||_1
% is n times smaller than relative to 1 + ||c||_2), the rules would
% otherwise push the wrong side.
  residuals = errors.dimacs([1 3]);
  if ~isempty(errors.residuals)
    residuals = errors.residuals(1:2);
  end
end
