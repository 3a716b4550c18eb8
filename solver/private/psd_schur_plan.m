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
% entries; kernel (indices into its columns), which kxschur_block follows
% (summing over pairs of entries for the kernel, forming H_i = Q A_i P
% over the columns A_i reaches for the others); and flops, the cost of
% the chosen ways together, which predicts a Schur matrix's forming
% before a solve (METHOD_CHOOSE).
  blocks = struct('order', {}, 'columns', {}, 'entries', {}, 'kernel', {}, 'flops', {});
  flops_gather = tuning.schur_gather_flops;
  flops_sparse = tuning.schur_sparse_flops;
  for k = 1:numel(touch)
    n = touch(k).order;
    entries = touch(k).entries;
    t = numel(touch(k).columns);
    [position, constraint] = find(entries);
    [position, constraint] = deal(position(:), constraint(:));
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

    blocks(k) = struct('order', n, 'columns', touch(k).columns, 'entries', entries, 'kernel', row(find(in_kernel)), ...
                       'flops', flops);
  end
end

function r = row(v)
  r = reshape(v, 1, []);
end
