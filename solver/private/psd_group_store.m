function v = psd_group_store(group, v, M)
% PSD_GROUP_STORE  The group's matrix M (PSD_GROUP_MATRIX) written into v,
% the semidefinite part of a vector, at the group's places; entries between
% its small blocks are dropped (PSD_GROUP_ENTRIES).
  if group.single
    v(group.offset + 1:group.offset + numel(M)) = M(:);
  else
    v(group.positions) = psd_group_entries(group, M);
  end
end
