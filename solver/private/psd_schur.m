function M = psd_schur(blocks, left, right, M)
% PSD_SCHUR  M plus, for every semidefinite block k and the constraints
% i, j that reach it, <A_i, P A_j Q> with P = left{k} and Q = right{k}
% (both symmetric: X and Z^-1, PSD_SCALING's HKM scaling), or Q = P when
% RIGHT is empty (W and W, its Nesterov-Todd one). BLOCKS, from
% PSD_SCHUR_PLAN, hold each block's constraints (columns of M and their
% entries) and the way each is formed: the dense product P A_i Q, the
% product over the rows A_i reaches, or the kernel of gathered entries of
% P and Q. M is dense, or sparse (its pattern the union of each block's
% columns squared), and comes back in the same form.
  sparse_form = issparse(M);
  triplets = cell(numel(blocks), 3);
  for k = 1:numel(blocks)
    block = blocks(k);
    P = left{k};
    if isempty(right)
      Q = P;
    else
      Q = right{k};
    end
    t = numel(block.columns);
    V = zeros(t);
    if ~isempty(block.dense)
      V(block.dense, :) = dense_rows(block, P, Q);
    end
    if ~isempty(block.lowrank)
      V(block.lowrank, :) = lowrank_rows(block, P, Q);
    end
    if ~isempty(block.kernel)
      V(block.kernel, block.kernel) = kernel_part(block, P, Q, isempty(right));
      formed = [block.dense, block.lowrank];
      V(block.kernel, formed) = V(formed, block.kernel)';
    end
    if sparse_form
      [i, j] = ndgrid(block.columns);
      triplets(k, :) = {i(:), j(:), V(:)};
    else
      M(block.columns, block.columns) = M(block.columns, block.columns) + V;
    end
  end
  if sparse_form
    M = M + sparse(vertcat(triplets{:, 1}), vertcat(triplets{:, 2}), vertcat(triplets{:, 3}), size(M, 1), size(M, 2));
  end
end

% The rows of the dense constraints against every constraint of the block,
% a batch at a time: with the batch's A_i stacked, [A_1; A_2; ...] Q in one
% product, P times all of it in another (its columns then G_i(:, c) for
% G_i = P A_i Q, in the order c, i), and the inner products with every A_j.
function rows = dense_rows(block, P, Q)
  n = block.order;
  count = numel(block.dense);
  rows = zeros(count, numel(block.columns));
  for first = 1:block.batch:count
    taken = first:min(first + block.batch - 1, count);
    batch = numel(taken);
    stacked = reshape(block.entries(:, block.dense(taken)), n, n * batch).';
    G = P * reshape(full(stacked * Q), n, batch * n);
    G = reshape(permute(reshape(G, n, batch, n), [1 3 2]), n * n, batch);
    rows(taken, :) = G' * block.entries;
  end
end

% The rows of the constraints that reach few rows R of the block, each G_i
% = P(:, R) A_i(R, R) Q(R, :) formed alone, their inner products with
% every A_j a batch at a time.
function rows = lowrank_rows(block, P, Q)
  n = block.order;
  count = numel(block.lowrank);
  rows = zeros(count, numel(block.columns));
  for first = 1:block.batch:count
    taken = first:min(first + block.batch - 1, count);
    G = zeros(n * n, numel(taken));
    for k = 1:numel(taken)
      R = block.rows{taken(k)};
      product = (P(:, R) * block.reached{taken(k)}) * Q(R, :);
      G(:, k) = product(:);
    end
    rows(taken, :) = G' * block.entries;
  end
end

% The kernel's constraints against each other, over the support (a, b) of
% their lower triangles: K((a,b), (c,d)) = P_bc Q_ad + P_bd Q_ac + P_ac Q_bd
% + P_ad Q_bc, the four ways the symmetric pairs of entries meet (two
% pairs of equal terms when P = Q), a chunk of its columns at a time.
function V = kernel_part(block, P, Q, same)
  a = block.support_a;
  b = block.support_b;
  S = block.kernel_entries;
  KS = zeros(size(S));
  for first = 1:block.chunk:numel(a)
    J = first:min(first + block.chunk - 1, numel(a));
    c = a(J);
    d = b(J);
    if same
      K = 2 * (P(b, c) .* P(a, d) + P(b, d) .* P(a, c));
    else
      K = P(b, c) .* Q(a, d) + P(b, d) .* Q(a, c) + P(a, c) .* Q(b, d) + P(a, d) .* Q(b, c);
    end
    KS = KS + K * S(J, :);
  end
  V = S' * KS;
end
