function F = normal_factor(A, tuning)
% NORMAL_FACTOR  A factor of M = A A' for the solves in y, made once per
% solve: its diagonal when M is diagonal (every variable in at most one
% constraint, as in theta and max-cut problems); the dense Cholesky factor
% R'R = M when at least tuning.normal_dense_share of M's entries are
% nonzero (LAPACK's, on the full matrix, faster to make and to solve with
% than the sparse one there); else the sparse Cholesky factor
% R'R = M(p, p) in a fill-reducing order p. Linearly dependent rows make M
% singular: then M + delta I is factored, delta = tuning.normal_shift times
% M's largest diagonal entry, which leaves consistent right-hand sides
% solved to about delta's relative size. A zero row of A (a constraint on
% no variable) leaves y_i decoupled from x: M gets a unit diagonal entry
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
  F.dense = nnz(M) >= tuning.normal_dense_share * F.m ^ 2;
  if F.dense
    M = full(M);
  end
  [F.R, singular, F.p] = cholesky(M, F.dense);
  F.delta = 0;
  if singular
    F.delta = tuning.normal_shift * max(diag(M));
    [F.R, singular, F.p] = cholesky(M + F.delta * speye(F.m), F.dense);
    if singular
      error('kxsdp:dependent_rows', ...
            'kxsdp: A A'' is too close to singular to be factored: remove the dependent rows of A.');
    end
  end
end

% The upper Cholesky factor R of M, dense in M's own order (p empty) or
% sparse in a fill-reducing order p, and whether M was not positive definite.
function [R, singular, p] = cholesky(M, dense)
  if dense
    [R, singular] = chol(full(M));
    p = [];
  else
    [R, singular, p] = chol(M, 'vector');
  end
end
