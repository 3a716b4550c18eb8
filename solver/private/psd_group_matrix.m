function M = psd_group_matrix(group, v, base)
% PSD_GROUP_MATRIX  The matrix of a group of semidefinite blocks (PSD_GROUPS)
% from its entries in v, whose semidefinite part starts after its first
% BASE entries: the block itself, or the small blocks on the diagonal of
% one matrix with zeros between them.
  n = group.order;
  if group.single
    % A range written out here, which Octave indexes without a copy of n^2
    % indices (a stored one it expands).
    M = reshape(v(base + group.offset + 1:base + group.offset + n * n), n, n);
  else
    M = zeros(n);
    M(group.targets) = v(base + group.positions);
  end
end
