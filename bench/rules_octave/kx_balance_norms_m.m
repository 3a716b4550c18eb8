function [g1, g2, ratio] = kx_balance_norms_m(X5, X6, X7, X8, X9, X10)
% KX_BALANCE_NORMS_M  The group norms of the two balancing rules and the
% ratio between them, in the Octave language: G1 = max(|X5|, |X10|),
% G2 = max(max(|X6|, |X7|), max(|X8|, |X9|)), ratio = max(G1/G2, G2/G1),
% where max takes its second operand on ties and on NaN. X5 to X9 may be
% cell arrays of matrices, measured as all their values together.
  n5 = sqrt(squares_of(X5));
  n6 = sqrt(squares_of(X6));
  n7 = sqrt(squares_of(X7));
  n8 = sqrt(squares_of(X8));
  n9 = sqrt(squares_of(X9));
  n10 = sqrt(squares_of(X10));
  g1 = rule_max(n5, n10);
  g2 = rule_max(rule_max(n6, n7), rule_max(n8, n9));
  ratio = rule_max(g1 / g2, g2 / g1);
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

function z = rule_max(x, y)
  if x > y
    z = x;
  else
    z = y;
  end
end
