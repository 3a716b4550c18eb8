function [S, spectrum, spent] = psd_project(V, spectrum, partial_share)
% PSD_PROJECT  The psd part S of a symmetric block V (V = S - N, S and N
% psd, S N = 0), from the eigenpairs of V's negative eigenvalues alone, of
% its positive ones alone, or of all (PSD_EIGEN). All of them cost one
% dsyevd; one side's alone one dsyevx, which is cheaper only while they
% are few: below partial_share of the order. The counts of the last
% iterate (spectrum.negative, spectrum.positive) predict today's;
% spectrum.partial false keeps every call on the full spectrum. The
% product is formed on the side with fewer eigenpairs, the other by
% difference.
  n = size(V, 1);
  side = 0;
  if spectrum.partial && spectrum.negative <= partial_share * n
    side = -1;
  elseif spectrum.partial && spectrum.positive <= partial_share * n
    side = 1;
  end
  [Q, w, spent] = psd_eigen(V, side);
  if side ~= 0
    B = Q .* row(sqrt(side * w));
    if side < 0
      S = V + B * B';
      spectrum.negative = numel(w);
    else
      S = B * B';
      spectrum.positive = numel(w);
    end
    return;
  end
  negative = sum(w < 0);
  positive = sum(w > 0);
  spectrum.negative = negative;
  spectrum.positive = positive;
  if negative <= n / 2
    B = Q(:, 1:negative) .* row(sqrt(-w(1:negative)));
    S = V + B * B';
  else
    B = Q(:, n - positive + 1:n) .* row(sqrt(w(n - positive + 1:n)));
    S = B * B';
  end
end

% The scales of the columns of B as a row, also when there are none.
function r = row(v)
  r = reshape(v, 1, []);
end
