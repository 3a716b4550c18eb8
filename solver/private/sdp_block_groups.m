function groups = sdp_block_groups(cones)
% SDP_BLOCK_GROUPS  The semidefinite blocks in the groups that are
% projected together. A block above small_order is a group of its own.
% Consecutive small blocks are gathered into one block-diagonal matrix of
% order at most batch_order: one eigendecomposition of it costs less than
% a call per block (truss problems have a hundred blocks of order 2), and
% the projection of a block-diagonal matrix is the block-diagonal matrix of
% the blocks' projections, whatever basis the solver picks for equal
% eigenvalues of different blocks. Each group has positions (its entries'
% places in x), targets (their places in the group's matrix, column-major;
% none for a single block), its order, the orders of its blocks, whether
% it is one block (single), and for one block the entries before it in x
% (offset).
  small_order = 20;
  batch_order = 100;
  groups = struct('positions', {}, 'targets', {}, 'order', {}, 'orders', {}, 'single', {}, 'offset', {});
  k = 1;
  while k <= numel(cones.s)
    last = k;
    if cones.s(k) <= small_order
      while last < numel(cones.s) && cones.s(last + 1) <= small_order && ...
            sum(cones.s(k:last + 1)) <= batch_order
        last = last + 1;
      end
    end
    groups(end + 1) = gather_blocks(cones, k:last);
    k = last + 1;
  end
end

function group = gather_blocks(cones, blocks)
  order = sum(cones.s(blocks));
  if numel(blocks) == 1
    offset = cones.s_start(blocks) - 1;
    group = struct('positions', offset + (1:order ^ 2), 'targets', [], 'order', order, 'orders', order, ...
                   'single', true, 'offset', offset);
    return;
  end
  positions = cell(numel(blocks), 1);
  targets = cell(numel(blocks), 1);
  offset = 0;
  for k = 1:numel(blocks)
    n = cones.s(blocks(k));
    positions{k} = cones.s_start(blocks(k)) - 1 + (1:n * n)';
    [i, j] = ndgrid(offset + (1:n));
    targets{k} = i(:) + (j(:) - 1) * order;
    offset = offset + n;
  end
  group = struct('positions', vertcat(positions{:}), 'targets', vertcat(targets{:}), 'order', order, ...
                 'orders', cones.s(blocks), 'single', false, 'offset', []);
end
