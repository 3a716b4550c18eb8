function writer_sdpa_sparse(file, A, b, c, K)
% WRITER_SDPA_SPARSE  Writes min c'x s.t. A x = b, x in K (K.l and K.s
% only) to FILE in SDPA's sparse format, the inverse of reader_sdpa_sparse:
% SDPA's c is b, F_i is row i of A and F_0 is -c; the nonnegative variables
% are one diagonal block, first, then the semidefinite blocks in order, as
% the reader lays x out. An SDPA entry (i, j) stands for both (i, j) and
% (j, i) of a block, so the file holds the mean of the two, which leaves
% every product with a symmetric x unchanged.
  if K.f > 0 || ~isempty(K.q)
    error('kxsdp_write:cone', ['kxsdp_write: %s: free variables (K.f) and second-order cones (K.q) have no ' ...
                               'place in an SDPA file; write a MAT-file (.mat) instead.'], file);
  end
  if nnz(A) == 0
    error('kxsdp_write:problem', ['kxsdp_write: %s: A has no entries; kxsdp_read takes an SDPA file whose ' ...
                                  'constraint matrices have none for one cut short.'], file);
  end
  sizes = [-K.l(K.l > 0), K.s].';
  orders = abs(sizes);
  widths = orders .^ 2;
  widths(sizes < 0) = orders(sizes < 0);
  first = cumsum([1; widths]);

  % Row m + 1 is F_0, matrix 0 in the file.
  m = numel(b);
  [matno, column, value] = find([A; -c.']);
  matno(matno == m + 1) = 0;
  % first(end) is one past x's end, so each column lies in a bin of its own block.
  [~, block] = histc(column, first);
  n = orders(block);
  at = column - first(block);
  [i, j] = deal(mod(at, n) + 1, floor(at ./ n) + 1);
  in_diagonal = sizes(block) < 0;
  [i(in_diagonal), j(in_diagonal)] = deal(at(in_diagonal) + 1);

  % unique's rows come sorted: F_0 first, then by matrix, block, i and j.
  [places, ~, which] = unique([matno, block, min(i, j), max(i, j)], 'rows');
  value = accumarray(which, value);
  off_diagonal = places(:, 3) ~= places(:, 4);
  value(off_diagonal) = value(off_diagonal) / 2;
  entries = [places, value];
  entries = entries(value ~= 0, :);

  [fid, reason] = fopen(file, 'w');
  if fid < 0
    error('kxsdp_write:open', 'kxsdp_write: cannot write %s: %s.', file, reason);
  end
  closer = onCleanup(@() fclose(fid));
  % 17 significant digits read back as the same double.
  fprintf(fid, '%d\n%d\n%s\n%s\n', m, numel(sizes), strtrim(sprintf('%d ', sizes.')), strtrim(sprintf('%.17g ', b)));
  fprintf(fid, '%d %d %d %d %.17g\n', entries.');
end
