function [nbal, scale1, scale2] = kxsplit_balance_m(nbal, iter, acc1, acc2, X5, X6, X7, X8, X9, X10)
% KXSPLIT_BALANCE_M  The rule of kxsplit_balance in the Octave language:
% stages 1 and 2 rebalance once accurate enough and past iteration 20 or 60;
% from stage 3 on, a checkpoint (a multiple of 203) rebalances when the
% group norms are more than 1.2 apart.
  c = double(int32(fix(nbal)));
  k = double(int32(fix(iter)));
  if c == 1
    measure = acc1 < 0.05 && abs(acc2) < 0.2 && k > 20;
    bound = -Inf;
  elseif c == 2
    measure = acc1 < 0.01 && abs(acc2) < 0.05 && k > 60;
    bound = -Inf;
  else
    measure = c >= 3 && mod(k, 203) == 0;
    bound = 1.2;
  end
  [nbal, scale1, scale2] = kx_balance_m(c, measure, bound, X5, X6, X7, X8, X9, X10);
end
