function V = cone_newton_matrix(cones, J, At)
% CONE_NEWTON_MATRIX  A J A' as a dense m-by-m matrix, for J from
% CONE_PROJECT and At = A' (the scaled one, whose semidefinite constraint
% structure PSD_CONSTRAINTS added to CONES): the operator
% CONE_JACOBIAN_APPLY applies between A' and A, formed part by part so that
% a Cholesky factor can take the place of conjugate gradients, and made
% exactly symmetric.
  V = zeros(size(At, 2));
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    V = part.ops.newton_add(part, J{k}, At, V);
  end
  V = (V + V') / 2;
end
