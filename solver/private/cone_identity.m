function [e, degree] = cone_identity(cones)
% CONE_IDENTITY  The identity element e of K's algebra, part by part (1 on
% each nonnegative variable, each second-order cone's head, each
% semidefinite block's I; 0 on the free variables), whose e'e is the
% degree of K, and the largest degree of a single cone of each part (a
% row, one entry per part), from which the interior-point method sizes its
% starting point (IPM_START).
  e = zeros(cones.N, 1);
  degree = zeros(1, numel(cones.parts));
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [e(part.first:part.last), degree(k)] = part.ops.identity(part);
  end
end
