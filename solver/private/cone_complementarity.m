function r = cone_complementarity(cones, S, target, dx, dz)
% CONE_COMPLEMENTARITY  The right-hand side r of dx + F dz = r (F the
% scaling S of CONE_SCALING), part by part, from x o z = target e
% linearized, with the second-order term of the predictor's steps dx and
% dz (Mehrotra's corrector; [] for none). Target 0 and no steps give the
% predictor's r = -x. 0 on the free variables.
  r = zeros(cones.N, 1);
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    r(part.first:part.last) = part.ops.complementarity(part, S{k}, target, dx, dz);
  end
end
