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
  products = cell(1, numel(touch));
  candidates = zeros(0, 4);
  for k = 1:numel(touch)
    products{k} = full(touch(k).stacked * sides(k).Q1);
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
    columns = [near_columns(products{k}, sides(k).Q1, touch(k).order, sigma - c), ...
               cross_columns(products{k}, sides(k).Q2, touch(k).order, mine(:, 2), mine(:, 3), ...
                             2 * (sigma * mine(:, 4) - c))];
    B(touch(k).columns, filled + (1:size(columns, 2))) = columns;
    filled = filled + size(columns, 2);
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
% of the near eigenvectors Q1, from the products [A_1 Q1; ...; A_t Q1].
function columns = near_columns(products, Q1, n, scale)
  r = size(Q1, 2);
  t = size(products, 1) / n;
  Y = Q1' * reshape(products, n, t * r);
  [a, b] = find(triu(ones(r)));
  columns = zeros(t, numel(a));
  for p = 1:numel(a)
    columns(:, p) = sqrt(scale * (1 + (a(p) ~= b(p)))) * Y(b(p), (a(p) - 1) * t + (1:t))';
  end
end

% sqrt(scales(p)) q_a' A_i q_b for the near-far pairs (a(p), b(p)).
function columns = cross_columns(products, Q2, n, a, b, scales)
  t = size(products, 1) / n;
  columns = zeros(t, numel(a));
  for p = 1:numel(a)
    columns(:, p) = sqrt(scales(p)) * (reshape(products(:, a(p)), n, t)' * Q2(:, b(p)));
  end
end
