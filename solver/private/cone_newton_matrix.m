function [V, spent] = cone_newton_matrix(cones, J, At)
% CONE_NEWTON_MATRIX  A J A' as a dense m-by-m matrix, for J from
% CONE_PROJECT and At = A' (the scaled one, whose semidefinite constraint
% structure PSD_CONSTRAINTS added to CONES): the operator
% CONE_JACOBIAN_APPLY applies between A' and A, formed part by part so that
% a Cholesky factor can take the place of conjugate gradients, and made
% exactly symmetric. spent: the time in the modules (INSTRUMENTS_RECORD).
  V = zeros(size(At, 2));
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [V, part_spent] = part.ops.newton_add(part, J{k}, At, V);
    spent = instruments_sum(spent, part_spent);
  end
  V = (V + V') / 2;
end
