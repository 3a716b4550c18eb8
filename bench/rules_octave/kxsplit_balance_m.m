function [nbal, scale1, scale2] = kxsplit_balance_m(nbal, iter, acc1, acc2, X5, X6, X7, X8, X9, X10)
% KXSPLIT_BALANCE_M  The rule of kxsplit_balance in the Octave language:
% stages 1 and 2 rebalance once accurate enough and past iteration 20 or 60;
% from stage 3 on, a checkpoint (a multiple of 203) rebalances when the
% group norms are more than 1.2 apart.
  c = double(int32(fix(nbal)));
  k = double(int32(fix(iter)));
  scale1 = 1;
  scale2 = 1;
  if c == 1
    measure = acc1 < 0.05 && abs(acc2) < 0.2 && k > 20;
  elseif c == 2
    measure = acc1 < 0.01 && abs(acc2) < 0.05 && k > 60;
  else
    measure = c >= 3 && mod(k, 203) == 0;
  end
  if measure
    [g1, g2, ratio] = kx_balance_norms_m(X5, X6, X7, X8, X9, X10);
    if c <= 2 || ratio > 1.2
      c = c + 1;
      scale1 = g1;
      scale2 = g2;
    end
  end
  nbal = c;
end
