function [P, D, J, spent] = cone_project(cones, W)
% CONE_PROJECT  P, the projection of W onto K (the identity on the free
% variables), D = P - W (the projection of -W onto the dual cone), and J,
% an element of the generalized Jacobian of the projection at W, one entry
% per part of CONE_LAYOUT, for CONE_JACOBIAN_APPLY and CONE_NEWTON_MATRIX.
% Every semidefinite group takes its full eigendecomposition. spent is the
% time in the modules (INSTRUMENTS_RECORD).
  P = W;
  J = cell(1, numel(cones.parts));
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [P(part.first:part.last), J{k}, part_spent] = part.ops.project(part, W);
    spent = instruments_sum(spent, part_spent);
  end
  D = P - W;
end
