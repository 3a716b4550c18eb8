function out = cone_scaling_apply(cones, S, v)
% CONE_SCALING_APPLY  F v for the scaling S of CONE_SCALING, part by part;
% 0 on the free variables.
  out = zeros(cones.N, 1);
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    out(part.first:part.last) = part.ops.scaling_apply(part, S{k}, v);
  end
end
