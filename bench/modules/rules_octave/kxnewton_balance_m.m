function [nbal, scale1, scale2] = kxnewton_balance_m(nbal, iter, acc1, acc2, X5, X6, X7, X8, X9, X10)
% KXNEWTON_BALANCE_M  The rule of kxnewton_balance in the Octave language:
% at a checkpoint (a multiple of 203) up to 9999, rebalance when the group
% norms are more than 4 apart and max(acc2, acc1) is below 0.5.
  c = double(int32(fix(nbal)));
  k = double(int32(fix(iter)));
  if kx_rule_max_m(acc2, acc1) < 0.5 && k <= 9999
    bound = 4;
  else
    bound = Inf;  % measured at a checkpoint all the same, never rebalanced
  end
  [nbal, scale1, scale2] = kx_balance_m(c, mod(k, 203) == 0, bound, X5, X6, X7, X8, X9, X10);
end
