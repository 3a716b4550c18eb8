function [S, spectrum, clock] = sdp_split_block(V, spectrum, clock)
% SDP_SPLIT_BLOCK  The psd part S of a symmetric block V (V = S - N, S and
% N psd, S N = 0), from the eigenpairs of V's negative eigenvalues alone,
% of its positive ones alone, or of all. All of them cost one dsyevd
% (kxspectral); one side's alone, by value, one dsyevx (kxspectral_range),
% which is cheaper only while they are few: below n / 20 of them, as
% measured on theta problems of order 500 to 2000. The counts of the last
% iterate (spectrum.negative, spectrum.positive) predict today's;
% spectrum.partial false keeps every call on the full spectrum. The
% product is formed on the side with fewer eigenpairs, the other by
% difference.
  partial_share = 1 / 20;
  n = size(V, 1);
  side = 0;
  if spectrum.partial && spectrum.negative <= partial_share * n
    side = -1;
  elseif spectrum.partial && spectrum.positive <= partial_share * n
    side = 1;
  end
  if side ~= 0
    % Every eigenvalue lies within the Frobenius norm of 0.
    reach = 2 * kxfrobenius(V) + 1;
    interval = sort([0, side * reach]);
    started = tic;
    [Z, w, count, status] = kxspectral_range(V, interval(1), interval(2), ...
                                             struct('abstol', 0, 'jobz', 1, 'range', 2));
    clock = sdp_clock(clock, 'kxspectral_range', toc(started));
    check_status(status);
    B = Z(:, 1:count) .* row(sqrt(side * w(1:count)));
    if side < 0
      S = V + B * B';
      spectrum.negative = count;
    else
      S = B * B';
      spectrum.positive = count;
    end
    return;
  end
  started = tic;
  [Q, D, status] = kxspectral(V);
  clock = sdp_clock(clock, 'kxspectral', toc(started));
  check_status(status);
  d = full(diag(D));
  negative = sum(d < 0);
  positive = sum(d > 0);
  spectrum.negative = negative;
  spectrum.positive = positive;
  if negative <= n / 2
    B = Q(:, 1:negative) .* row(sqrt(-d(1:negative)));
    S = V + B * B';
  else
    B = Q(:, n - positive + 1:n) .* row(sqrt(d(n - positive + 1:n)));
    S = B * B';
  end
end

% The scales of the columns of B as a row, also when there are none.
function r = row(v)
  r = reshape(v, 1, []);
end

function check_status(status)
  if status ~= 0
    error('kxsdp: the eigensolver failed (LAPACK info %d).', status);
  end
end
