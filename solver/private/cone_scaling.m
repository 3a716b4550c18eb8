function [S, ok, spent] = cone_scaling(cones, x, z, direction)
% CONE_SCALING  The interior-point scaling of each part at the interior
% point (x, z): the operator F with dx + F dz = r (CONE_SCALING_APPLY),
% its part of the Schur matrix A F A' (CONE_SCHUR_MATRIX), the right-hand
% sides (CONE_COMPLEMENTARITY) and the factors the step lengths need
% (CONE_STEP_LENGTH). DIRECTION ('hkm' or 'nt') chooses the semidefinite
% blocks' scaling; the other kinds take their Nesterov-Todd one, which
% is also their HKM one on the nonnegative orthant. ok is false, and S
% incomplete, when x or z is not interior (a Cholesky factor failed); spent
% is the time in the modules.
  S = cell(1, numel(cones.parts));
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [S{k}, ok, part_spent] = part.ops.scaling(part, x, z, direction);
    spent = instruments_sum(spent, part_spent);
    if ~ok
      return;
    end
  end
end
