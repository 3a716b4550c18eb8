function owner = cone_owner(cones, positions)
% CONE_OWNER  The cone of each position in x (a column of indices): its
% number among all cones in x's order (CONE_LAYOUT), a free or
% nonnegative variable being a cone of its own.
  [~, owner] = histc(positions, [cones.starts, Inf]);
  owner = owner(:);
end
