function total = instruments_sum(total, spent)
% INSTRUMENTS_SUM  Two records of INSTRUMENTS_RECORD added; [] is a record of
% nothing.
  if isempty(total)
    total = spent;
  elseif ~isempty(spent)
    total = total + spent;
  end
end
