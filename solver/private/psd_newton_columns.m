function [B, ok] = psd_newton_columns(J, touch, m, sigma, c, budget, ratio)
% PSD_NEWTON_COLUMNS  The columns B (m-by-k) with which c A A' + B B' stands
% for sigma A J A' over the semidefinite blocks (SSN_PRECONDITIONER), J from
% PSD_DERIVATIVE per group and TOUCH from PSD_CONSTRAINTS. On J's near side
% (eigenvectors Q1, the far ones Q2, weights nu) J is 1 between near
% eigenvectors and nu between a near and a far one; c / sigma stands for
% every weight, and B adds back, for constraint i,
%   sqrt(sigma - c) q_a' A_i q_b             for each near pair a <= b (twice
%                                            the weight off the diagonal),
%   sqrt(2 (sigma nu_ab - c)) q_a' A_i q_b   for the near-far pairs whose
%                                            sigma nu_ab is above ratio c,
%                                            the largest first,
% all near pairs and at most budget columns in all. ok is false, and B
% empty, where a group keeps J on its far side (the weight-1 pairs are then
% the many) or the near pairs alone exceed the budget.
  B = zeros(m, 0);
  sides = struct('Q1', {}, 'Q2', {}, 'weights', {});
  near_pairs = 0;
  for k = 1:numel(touch)
    sides(k) = block_sides(J{touch(k).group}, touch(k).rows);
    near_pairs = near_pairs + size(sides(k).Q1, 2) * (size(sides(k).Q1, 2) + 1) / 2;
  end
  ok = ~any(cellfun(@(j) j.complement, J)) && near_pairs <= budget;
  if ~ok
    return;
  end
  candidates = zeros(0, 4);
  for k = 1:numel(touch)
    weights = sides(k).weights(:);
    large = find(sigma * weights > ratio * c);
    [a, b] = ind2sub(size(sides(k).weights), large);
    candidates = [candidates; k * ones(numel(large), 1), a, b, weights(large)];
  end
  [~, order] = sort(candidates(:, 4), 'descend');
  chosen = candidates(order(1:min(end, budget - near_pairs)), :);
  B = zeros(m, near_pairs + size(chosen, 1));
  filled = 0;
  for k = 1:numel(touch)
    mine = chosen(chosen(:, 1) == k, :);
    columns = block_columns(touch(k), sides(k), mine(:, 2), mine(:, 3), 2 * (sigma * mine(:, 4) - c), sigma - c);
    B(touch(k).columns, filled + (1:size(columns, 2))) = columns;
    filled = filled + size(columns, 2);
  end
end

% One block's columns of B, its constraints a batch at a time: the
% products A_i Q1 of all t of them at once take n t r doubles (11.6 GB for
% a theta program of order 1000 with 14,941 edges), a batch's at most as
% many as the block's columns of B or one n-by-n array, whichever is more.
function columns = block_columns(block, sides, a, b, cross_scales, near_scale)
  n = block.order;
  t = numel(block.columns);
  r = size(sides.Q1, 2);
  columns = zeros(t, r * (r + 1) / 2 + numel(a));
  batch = max(1, floor(max(numel(columns), n ^ 2) / (n * max(r, 1))));
  for first = 1:batch:t
    rows = first:min(t, first + batch - 1);
    products = full(block.stacked((first - 1) * n + 1:rows(end) * n, :) * sides.Q1);
    columns(rows, :) = [near_columns(products, sides.Q1, n, near_scale), ...
                        cross_columns(products, sides.Q2, n, a, b, cross_scales)];
  end
end

% J's near and far eigenvectors and weights over one block's rows: those
% that reach the block.
function sides = block_sides(Jg, rows)
  near = any(Jg.Q1(rows, :), 1);
  far = any(Jg.Q2(rows, :), 1);
  sides = struct('Q1', Jg.Q1(rows, near), 'Q2', Jg.Q2(rows, far), 'weights', Jg.weights(near, far));
end

% sqrt(scale) q_a' A_i q_b (twice the scale for a < b) for every pair a <= b
% of the near eigenvectors Q1, from the products [A_1 Q1; ...; A_t Q1]:
% Y(b, (a - 1) t + i) = q_b' A_i q_a, gathered pair by pair at once.
function columns = near_columns(products, Q1, n, scale)
  r = size(Q1, 2);
  t = size(products, 1) / n;
  Y = reshape(permute(reshape(Q1' * reshape(products, n, t * r), r, t, r), [2 1 3]), t, r * r);
  [a, b] = find(triu(ones(r)));
  columns = Y(:, b + (a - 1) * r) .* reshape(sqrt(scale * (1 + (a ~= b))), 1, []);
end

% sqrt(scales(p)) q_a' A_i q_b for the near-far pairs (a(p), b(p)), one
% product for each near eigenvector a.
function columns = cross_columns(products, Q2, n, a, b, scales)
  t = size(products, 1) / n;
  columns = zeros(t, numel(a));
  for near = reshape(unique(a), 1, [])
    pairs = find(a == near);
    columns(:, pairs) = (reshape(products(:, near), n, t)' * Q2(:, b(pairs))) .* reshape(sqrt(scales(pairs)), 1, []);
  end
end
