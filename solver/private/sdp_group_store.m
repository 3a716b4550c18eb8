function v = sdp_group_store(group, v, M)
% SDP_GROUP_STORE  The group's matrix M (SDP_GROUP_BLOCK) written back into
% the vector v at the group's positions; entries between its small blocks
% are dropped.
  if group.single
    v(group.offset + 1:group.offset + numel(M)) = M(:);
  else
    v(group.positions) = M(group.targets);
  end
end
