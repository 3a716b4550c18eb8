function out = cone_jacobian_apply(cones, J, h)
% CONE_JACOBIAN_APPLY  The generalized Jacobian J of CONE_PROJECT applied to
% h, part by part, without forming it.
  out = h;
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    out(part.first:part.last) = part.ops.jacobian_apply(part, J{k}, h);
  end
end
