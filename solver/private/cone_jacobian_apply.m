function [out, spent] = cone_jacobian_apply(cones, J, h)
% CONE_JACOBIAN_APPLY  The generalized Jacobian J of CONE_PROJECT applied to
% h, part by part, without forming it. spent: the time in the modules
% (INSTRUMENTS_RECORD).
  out = h;
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [out(part.first:part.last), part_spent] = part.ops.jacobian_apply(part, J{k}, h);
    spent = instruments_sum(spent, part_spent);
  end
end
