function cones = psd_constraints(cones, At)
% PSD_CONSTRAINTS  The layout CONES with, for each semidefinite block, where
% it sits and which constraints reach it, for the Newton matrix
% (PSD_NEWTON_BLOCK) and its cost: the block's group, its order n, its rows
% in the group's matrix, the columns of At = A' that touch it and their
% entries there (n^2-by-t, sparse), and the same entries stacked as the
% (n t)-by-n matrix [A_1; ...; A_t] of the t symmetric matrices, whose
% product with eigenvectors Q1 is [A_1 Q1; ...; A_t Q1]. A is the scaled
% one, which keeps its pattern and values through a solve.
  k = find(strcmp({cones.parts.kind}, 'semidefinite'));
  if isempty(k)
    return;
  end
  part = cones.parts(k);
  touch = struct('group', {}, 'order', {}, 'rows', {}, 'columns', {}, 'entries', {}, 'stacked', {});
  for g = 1:numel(part.data.groups)
    group = part.data.groups(g);
    first = 0;
    offset = 0;
    for n = reshape(group.orders, 1, [])
      entries = At(part.first - 1 + group.positions(first + (1:n * n)), :);
      columns = find(any(entries, 1));
      entries = entries(:, columns);
      touch(end + 1) = struct('group', g, 'order', n, 'rows', offset + (1:n), 'columns', columns, ...
                              'entries', entries, 'stacked', reshape(entries, n, []).');
      first = first + n * n;
      offset = offset + n;
    end
  end
  cones.parts(k).data.touch = touch;
end
