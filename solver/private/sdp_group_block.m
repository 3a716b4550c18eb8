function M = sdp_group_block(group, v)
% SDP_GROUP_BLOCK  The matrix of a group of semidefinite blocks
% (SDP_BLOCK_GROUPS) from its entries in the vector v: the block itself, or
% the small blocks on the diagonal of one matrix with zeros between them.
  n = group.order;
  if group.single
    % A range written out here, which Octave indexes without a copy of n^2
    % indices (a stored one it expands).
    M = reshape(v(group.offset + 1:group.offset + n * n), n, n);
  else
    M = zeros(n);
    M(group.targets) = v(group.positions);
  end
end
