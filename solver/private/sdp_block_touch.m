function touch = sdp_block_touch(cones, At)
% SDP_BLOCK_TOUCH  For each semidefinite block, where it sits and which
% constraints reach it, for the Newton matrix (SDP_NEWTON_MATRIX) and its
% cost: the block's group, its order n, its rows in the group's matrix,
% the columns of At = A' that touch it and their entries there (n^2-by-t,
% sparse).
  touch = struct('group', {}, 'order', {}, 'rows', {}, 'columns', {}, 'entries', {});
  for k = 1:numel(cones.groups)
    group = cones.groups(k);
    first = 0;
    offset = 0;
    for n = reshape(group.orders, 1, [])
      entries = At(group.positions(first + (1:n * n)), :);
      columns = find(any(entries, 1));
      touch(end + 1) = struct('group', k, 'order', n, 'rows', offset + (1:n), 'columns', columns, ...
                              'entries', entries(:, columns));
      first = first + n * n;
      offset = offset + n;
    end
  end
end
