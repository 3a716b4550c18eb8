function flops = cone_newton_flops(cones, J, flops)
% CONE_NEWTON_FLOPS  flops = [forming A J A', one application of J] with
% each part's cost added for the Jacobian J of CONE_PROJECT: what decides
% between a factor of A J A' and conjugate gradients (SSN_DIRECTION). The
% linear and second-order parts cost next to nothing beside A itself.
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    flops = part.ops.newton_flops(part, J{k}, flops);
  end
end
