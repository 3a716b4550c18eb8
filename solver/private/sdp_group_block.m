function M = sdp_group_block(group, v)
% SDP_GROUP_BLOCK  The matrix of a group of semidefinite blocks
% (SDP_BLOCK_GROUPS) from its entries in the vector v: the block itself, or
% the small blocks on the diagonal of one matrix with zeros between them.
  n = group.order;
  if group.single
    M = reshape(v(group.positions), n, n);
  else
    M = zeros(n);
    M(group.targets) = v(group.positions);
  end
end
