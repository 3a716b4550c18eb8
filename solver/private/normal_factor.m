function F = normal_factor(A, shift)
% NORMAL_FACTOR  A factor of M = A A' for the solves in y, made once per
% solve: its diagonal when M is diagonal (every variable in at most one
% constraint, as in theta and max-cut problems), else the sparse Cholesky
% factor R' R = M(p, p) in a fill-reducing order p. Linearly dependent rows
% make M singular: then M + delta I is factored, delta = SHIFT times M's
% largest diagonal entry, which leaves consistent right-hand sides solved
% to about delta's relative size.
  M = A * A';
  F.m = size(M, 1);
  if nnz(M) == nnz(diag(M)) && all(diag(M) > 0)
    F.diagonal = full(diag(M));
    return;
  end
  F.diagonal = [];
  [F.R, singular, F.p] = chol(M, 'vector');
  F.delta = 0;
  if singular
    F.delta = shift * max(diag(M));
    [F.R, singular, F.p] = chol(M + F.delta * speye(F.m), 'vector');
    if singular
      error('kxsdp:dependent_rows', ...
            'kxsdp: A A'' is too close to singular to be factored: remove the dependent rows of A.');
    end
  end
end
