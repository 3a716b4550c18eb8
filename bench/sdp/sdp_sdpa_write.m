function sdp_sdpa_write(file, P)
% SDP_SDPA_WRITE  Writes the SeDuMi problem P (KXSDP_READ) in SDPA's
% sparse format, for the solvers that read SDPA files. The mapping is the
% reverse of the SDPA reader's: SDPA's  min c'x  s.t.  sum x_i F_i - F_0 psd
% takes c = b, F_i = row i of A and F_0 = -c, each as symmetric blocks: the
% nonnegative variables one diagonal block, then the semidefinite blocks.
% SDPA's primal is then SeDuMi's dual with y = -x, so the SDPA objective is
% minus the SeDuMi one, and primal and dual infeasibility trade places.
% Free variables and cones other than these have no place in the format.
  K = P.K;
  if any(K.f) || any(K.q) || (isfield(K, 'r') && any(K.r))
    error('sdp_sdpa_write: only nonnegative variables and semidefinite blocks fit an SDPA file');
  end
  sizes = K.s(K.s > 0);
  if any(K.l)
    sizes = [-K.l sizes];
  end
  [block, row, col, mirror] = variable_places(sizes);
  m = numel(P.b);
  % Row m + 1 is F_0. An entry below the diagonal moves to its mirror above:
  % the pair (i, j), (j, i) of x meets F as 2 F(i, j), so F(i, j) is the
  % mean of the pair's entries of A.
  [i, j, v] = find([P.A; -P.c']);
  lower = row(j) > col(j);
  j(lower) = mirror(j(lower));
  off_diagonal = row(j) ~= col(j);
  v(off_diagonal) = v(off_diagonal) / 2;
  [i, j, v] = find(sparse(i, j, v, m + 1, numel(block)));
  i(i == m + 1) = 0;
  entries = sortrows([i block(j) row(j) col(j) v]);

  [fid, message] = fopen(file, 'w');
  if fid < 0
    error('sdp_sdpa_write: cannot write %s: %s', file, message);
  end
  fprintf(fid, '%d\n%d\n%s\n', m, numel(sizes), strtrim(sprintf('%d ', sizes)));
  fprintf(fid, '%s\n', strtrim(sprintf('%.17g ', P.b)));
  fprintf(fid, '%d %d %d %d %.17g\n', entries');
  fclose(fid);
end

% SDPA block, row and column of every variable, and the variable of the
% mirror entry: a diagonal block (negative size) holds one variable per
% diagonal entry, a semidefinite block of order n its n^2 entries column by
% column.
function [block, row, col, mirror] = variable_places(sizes)
  [block, row, col, mirror] = deal(zeros(0, 1));
  for k = 1:numel(sizes)
    n = abs(sizes(k));
    if sizes(k) < 0
      r = (1:n)';
      c = r;
      local_mirror = r;
    else
      [r, c] = ndgrid(1:n, 1:n);
      local_mirror = (r(:) - 1) * n + c(:);
    end
    mirror = [mirror; numel(block) + local_mirror];
    block = [block; k * ones(numel(r), 1)];
    row = [row; r(:)];
    col = [col; c(:)];
  end
end
