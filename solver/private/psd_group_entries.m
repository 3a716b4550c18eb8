function entries = psd_group_entries(group, M)
% PSD_GROUP_ENTRIES  The entries of a group's matrix M (PSD_GROUP_MATRIX) in
% the order the semidefinite part of a vector holds them, entries between
% its small blocks dropped. The groups' entries follow each other in that
% part, so the part is the concatenation of its groups' entries; a single
% block's are M(:), which shares M's memory.
  if group.single
    entries = M(:);
  else
    entries = M(group.targets);
  end
end
