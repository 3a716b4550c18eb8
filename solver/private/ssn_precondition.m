function [p, spent] = ssn_precondition(pre, factor, r)
% SSN_PRECONDITION  p = P \ r for the preconditioner of SSN_PRECONDITIONER,
% and the time in the modules (INSTRUMENTS_RECORD).
  [p, spent] = normal_solve(factor, r);
  if ~isempty(pre.columns)
    S = pre.capacitance;
    p = p - pre.columns * (S \ (S' \ (pre.columns' * r)));
  end
  p = p / pre.scale;
end
