function groups = psd_groups(orders, tuning)
% PSD_GROUPS  The semidefinite blocks of the given orders in the groups that
% are projected together. A block above tuning.small_order is a group of
% its own. Consecutive small blocks are gathered into one block-diagonal
% matrix of order at most tuning.batch_order: one eigendecomposition of it
% costs less than a call per block (truss problems have a hundred blocks of
% order 2), and the projection of a block-diagonal matrix is the
% block-diagonal matrix of the blocks' projections, whatever basis the
% solver picks for equal eigenvalues of different blocks. Places are counted
% within the semidefinite part of x. Each group has positions (its entries'
% places), targets (their places in the group's matrix, column-major; none
% for a single block), its order, the orders of its blocks, whether it is
% one block (single), and for one block the entries before it (offset).
  starts = 1 + cumsum(orders .^ 2) - orders .^ 2;
  groups = struct('positions', {}, 'targets', {}, 'order', {}, 'orders', {}, 'single', {}, 'offset', {});
  k = 1;
  while k <= numel(orders)
    last = k;
    if orders(k) <= tuning.small_order
      while last < numel(orders) && orders(last + 1) <= tuning.small_order && ...
            sum(orders(k:last + 1)) <= tuning.batch_order
        last = last + 1;
      end
    end
    groups(end + 1) = gathered(orders(k:last), starts(k:last));
    k = last + 1;
  end
end

function group = gathered(orders, starts)
  order = sum(orders);
  if numel(orders) == 1
    offset = starts - 1;
    group = struct('positions', offset + (1:order ^ 2), 'targets', [], 'order', order, 'orders', order, ...
                   'single', true, 'offset', offset);
    return;
  end
  positions = cell(numel(orders), 1);
  targets = cell(numel(orders), 1);
  offset = 0;
  for k = 1:numel(orders)
    n = orders(k);
    positions{k} = starts(k) - 1 + (1:n * n)';
    [i, j] = ndgrid(offset + (1:n));
    targets{k} = i(:) + (j(:) - 1) * order;
    offset = offset + n;
  end
  group = struct('positions', vertcat(positions{:}), 'targets', vertcat(targets{:}), 'order', order, ...
                 'orders', orders, 'single', false, 'offset', []);
end
