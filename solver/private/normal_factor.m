function F = normal_factor(A, shift)
% NORMAL_FACTOR  A factor of M = A A' for the solves in y, made once per
% solve: its diagonal when M is diagonal (every variable in at most one
% constraint, as in theta and max-cut problems), else the sparse Cholesky
% factor R' R = M(p, p) in a fill-reducing order p. Linearly dependent rows
% make M singular: then M + delta I is factored, delta = SHIFT times M's
% largest diagonal entry, which leaves consistent right-hand sides solved
% to about delta's relative size. A zero row of A (a constraint on no
% variable) leaves y_i decoupled from x: M gets a unit diagonal entry
% there (F.zero_rows), so y_i follows b_i alone, 0 when b_i = 0 and
% otherwise the direction of a primal infeasibility certificate.
  M = A * A';
  F.m = size(M, 1);
  F.zero_rows = find(diag(M) == 0);
  if ~isempty(F.zero_rows)
    M = M + sparse(F.zero_rows, F.zero_rows, 1, F.m, F.m);
  end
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
