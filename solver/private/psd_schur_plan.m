function blocks = psd_schur_plan(touch, gathers, tuning)
% PSD_SCHUR_PLAN  How PSD_SCHUR forms each semidefinite block's part of the
% Schur matrix, chosen once per solve from the pattern of the constraints
% that reach the block (TOUCH, from PSD_CONSTRAINTS: their order n,
% columns and n^2-by-t entries). <A_i, P A_j Q> is formed for each
% constraint i in one of three ways:
%   dense    G_i = P A_i Q by two products with P and Q (2 n^3 flops), a
%            batch of constraints at once, then G_i's inner products with
%            every A_j of the block;
%   lowrank  the same G_i as P(:, R) A_i(R, R) Q(R, :) over the rows R
%            that A_i reaches (2 n^2 |R| flops), one constraint at a time;
%   kernel   for the constraints with fewest entries together: over the
%            union (the support, s entries) of their lower triangles, the
%            s-by-s kernel of gathered products of entries of P and Q
%            (GATHERS of them per entry: 8, or 4 when P = Q), then one
%            product on either side.
% Flops decide, with the costs measured in m-code beside those of the
% dense products: a gathered entry counts tuning.schur_gather_flops, a
% nonzero of a sparse product tuning.schur_sparse_flops, an entry of a
% formed G_i tuning.schur_entry_flops, a constraint formed alone
% tuning.schur_call_flops beside its products. The kernel takes the
% constraints with fewest entries, as many as lower the total (every
% constraint of a max-cut problem, the edge constraints of a theta
% problem); each other constraint takes the cheaper of the other two (a
% constraint that fills its block, as the all-ones constraint of a gpp
% problem, the dense product). Each block gets its order, columns and
% entries; dense, lowrank and kernel (indices into its columns); for
% lowrank the rows R of each; for the kernel its support as rows a and
% columns b of the block and kernel_entries, s-by-numel(kernel), diagonal
% entries halved (the kernel's terms count them twice); and how many
% constraints (batch) or support columns (chunk) to take at once within
% tuning.schur_batch doubles of work space; and flops, the cost of the
% chosen ways together, which predicts a Schur matrix's forming before a
% solve (METHOD_CHOOSE).
  blocks = struct('order', {}, 'columns', {}, 'entries', {}, 'dense', {}, 'lowrank', {}, 'rows', {}, ...
                  'reached', {}, 'kernel', {}, 'support_a', {}, 'support_b', {}, 'kernel_entries', {}, 'batch', {}, ...
                  'chunk', {}, 'flops', {});
  flops_gather = tuning.schur_gather_flops;
  flops_sparse = tuning.schur_sparse_flops;
  for k = 1:numel(touch)
    n = touch(k).order;
    entries = touch(k).entries;
    t = numel(touch(k).columns);
    [position, constraint, value] = find(entries);
    [position, constraint, value] = deal(position(:), constraint(:), value(:));
    a = mod(position - 1, n) + 1;
    b = (position - a) / n + 1;
    counts = accumarray(constraint, 1, [t, 1]);
    reached = unique((constraint - 1) * n + a);
    reached_by = (reached - mod(reached - 1, n) - 1) / n + 1;
    reach = accumarray(reached_by, 1, [t, 1]);
    % Both ways write G_i (n^2 entries) and take its inner products with
    % every A_j.
    formed = tuning.schur_entry_flops * n ^ 2 + flops_sparse * nnz(entries);
    lowrank_cost = formed + 2 * n * reach .^ 2 + 2 * n ^ 2 * reach + tuning.schur_call_flops;
    dense_cost = formed + flops_sparse * n * counts + 2 * n ^ 3;
    lowrank = lowrank_cost < dense_cost;
    other_cost = min(lowrank_cost, dense_cost);

    % s and the kernel's entries when it takes the k constraints with
    % fewest entries.
    [~, sorted] = sort(counts);
    rank = zeros(t, 1);
    rank(sorted) = 1:t;
    lower = a >= b;
    [~, ~, where] = unique(position(lower));
    entered = accumarray(where, rank(constraint(lower)), [], @min);
    support = cumsum(accumarray(entered, 1, [t, 1]));
    kernel_nnz = cumsum(accumarray(rank(constraint(lower)), 1, [t, 1]));
    kernel_cost = [0; flops_gather * gathers * support .^ 2 + flops_sparse * kernel_nnz .* (support + (1:t)')];
    [flops, best] = min(kernel_cost + [flipud(cumsum(flipud(other_cost(sorted)))); 0]);
    in_kernel = false(t, 1);
    in_kernel(sorted(1:best - 1)) = true;

    block = struct('order', n, 'columns', touch(k).columns, 'entries', entries, ...
                   'dense', row(find(~in_kernel & ~lowrank)), 'lowrank', row(find(~in_kernel & lowrank)), ...
                   'rows', [], 'reached', [], 'kernel', row(find(in_kernel)), 'support_a', [], 'support_b', [], ...
                   'kernel_entries', [], 'batch', max(1, floor(tuning.schur_batch / n ^ 2)), 'chunk', 1, ...
                   'flops', flops);
    rows_of = mat2cell(mod(reached - 1, n) + 1, reach, 1);
    block.rows = reshape(rows_of(block.lowrank), 1, []);
    block.reached = cell(1, numel(block.lowrank));
    for j = 1:numel(block.lowrank)
      A = reshape(entries(:, block.lowrank(j)), n, n);
      block.reached{j} = full(A(block.rows{j}, block.rows{j}));
    end
    if any(in_kernel)
      taken = lower & in_kernel(constraint);
      [support_positions, ~, support_row] = unique(position(taken));
      column = cumsum(in_kernel);
      halved = value(taken) ./ (1 + (a(taken) == b(taken)));
      block.support_a = mod(support_positions - 1, n) + 1;
      block.support_b = (support_positions - block.support_a) / n + 1;
      block.kernel_entries = sparse(support_row, column(constraint(taken)), halved, numel(support_positions), ...
                                    nnz(in_kernel));
      block.chunk = max(1, floor(tuning.schur_batch / numel(support_positions)));
    end
    blocks(k) = block;
  end
end

function r = row(v)
  r = reshape(v, 1, []);
end
