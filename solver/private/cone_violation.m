function worst = cone_violation(cones, v)
% CONE_VIOLATION  How far v lies outside K: the largest of 0 and -(the least
% eigenvalue) of each cone, -v for a nonnegative variable, norm(u) - t for
% a second-order cone (t, u). Semidefinite blocks count 0: the solver's
% are products B B', psd by construction.
  worst = 0;
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    worst = max(worst, part.ops.violation(part, v));
  end
end
