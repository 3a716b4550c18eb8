function [A, c, K] = reader_sdpa_problem(file, sizes_line, entries, m, sizes)
% READER_SDPA_PROBLEM  kxsdp's A (m-by-N, row i the matrix F_i), c (-F_0)
% and K from checked SDPA entries (rows "matno blkno i j value") of FILE,
% its block sizes on line SIZES_LINE. x holds all diagonal blocks first
% (K.l), then the semidefinite ones (K.s), each group in file order; a
% semidefinite block of order n takes n^2 entries, its full matrix column
% by column, so an entry off the diagonal fills both (i, j) and (j, i).
  sizes = sizes(:);
  orders = abs(sizes);
  diagonal = sizes < 0;
  widths = orders;
  widths(~diagonal) = orders(~diagonal) .^ 2;
  layout = [find(diagonal); find(~diagonal)];
  offset = zeros(size(sizes));
  offset(layout) = cumsum([0; widths(layout(1:end - 1))]);
  N = sum(widths);
  reader_check_memory(file, sizes_line, N, m, 2 * size(entries, 1));

  [matno, blk, values] = deal(entries(:, 1), entries(:, 2), entries(:, 5));
  low = min(entries(:, 3), entries(:, 4));
  high = max(entries(:, 3), entries(:, 4));
  n = orders(blk);
  first = offset(blk);
  in_diagonal = diagonal(blk);
  upper = first + (high - 1) .* n + low;
  lower = first + (low - 1) .* n + high;
  upper(in_diagonal) = first(in_diagonal) + low(in_diagonal);
  lower(in_diagonal) = upper(in_diagonal);

  % SDPA (Debian's sdpa 7.3.16, tried) keeps the last of repeated entries
  % of a matrix, (i, j) and (j, i) being one entry. The key is exact below
  % 2^53, far beyond any problem whose c fits in memory.
  [~, last] = unique(matno * N + upper, 'last');
  [matno, upper, lower, values] = deal(matno(last), upper(last), lower(last), values(last));
  mirrored = lower ~= upper;
  rows = [matno; matno(mirrored)];
  columns = [upper; lower(mirrored)];
  values = [values; values(mirrored)];

  in_A = rows > 0;
  A = sparse(rows(in_A), columns(in_A), values(in_A), m, N);
  c = zeros(N, 1);
  c(columns(~in_A)) = -values(~in_A);
  K = struct('f', [], 'l', [], 'q', [], 's', []);
  if any(diagonal)
    K.l = sum(orders(diagonal));
  end
  if any(~diagonal)
    K.s = orders(~diagonal).';
  end
end
