function ratio = errors_ratio(errors, tol, tuning)
% ERRORS_RATIO  How far the primal residual lags the dual one, as the
% splitting phase's penalty rule reads it, of the residuals ERRORS_BALANCE
% chooses: a small ratio asks for a larger sigma. Residuals below
% tol / tuning.met_divisor count as met: the rule then sees the other one
% against that floor, never a zero denominator; when both are met and the
% gap is still open, the floor drops to the larger one over
% tuning.floor_divisor, so the rule keeps balancing them instead of
% reading a tie. Once both residuals are
% below tuning.gap_share of the gap, and the primal one does not lag
% (tuning.lag_factor), the gap stands in for the dual residual: sigma then
% rises until the objectives meet, which halved the splitting iterations
% on max-cut, theta and quadratic assignment problems (and cost truss
% problems about a sixth more).
  balanced = errors_balance(errors);
  gap = abs(errors.dimacs(5));
  dual_side = balanced(2);
  if max(balanced) < tuning.gap_share * gap && balanced(1) < tuning.lag_factor * balanced(2)
    dual_side = gap;
  end
  floor_residual = min(tol / tuning.met_divisor, max(balanced(1), dual_side) / tuning.floor_divisor);
  ratio = max(balanced(1), floor_residual) / max(dual_side, floor_residual);
end
