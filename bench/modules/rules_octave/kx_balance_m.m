function [nbal, scale1, scale2] = kx_balance_m(c, measure, bound, X5, X6, X7, X8, X9, X10)
% KX_BALANCE_M  What the two balancing rules share, in the Octave language.
% C is the truncated counter. When MEASURE holds, the group norms
% G1 = max(|X5|, |X10|) and G2 = max(max(|X6|, |X7|), max(|X8|, |X9|)) are
% taken, max taking its second operand on ties and on NaN, and the rule
% rebalances when max(G1/G2, G2/G1) > BOUND; a BOUND of -Inf rebalances
% without a ratio test, one of Inf never rebalances. A rebalancing returns
% C + 1, G1 and G2; anything else C, 1 and 1. X5 to X9 may be cell arrays
% of matrices, measured as all their values together.
  nbal = c;
  scale1 = 1;
  scale2 = 1;
  if ~measure
    return;
  end
  n5 = sqrt(squares_of(X5));
  n6 = sqrt(squares_of(X6));
  n7 = sqrt(squares_of(X7));
  n8 = sqrt(squares_of(X8));
  n9 = sqrt(squares_of(X9));
  n10 = sqrt(squares_of(X10));
  g1 = kx_rule_max_m(n5, n10);
  g2 = kx_rule_max_m(kx_rule_max_m(n6, n7), kx_rule_max_m(n8, n9));
  if bound == -Inf || kx_rule_max_m(g1 / g2, g2 / g1) > bound
    nbal = c + 1;
    scale1 = g1;
    scale2 = g2;
  end
end

function s = squares_of(X)
  if iscell(X)
    s = 0;
    for k = 1:numel(X)
      s = s + full(sum(X{k}(:) .^ 2));
    end
  else
    s = full(sum(X(:) .^ 2));
  end
end
