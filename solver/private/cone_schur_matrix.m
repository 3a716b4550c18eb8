function [M, spent] = cone_schur_matrix(cones, S, At)
% CONE_SCHUR_MATRIX  The interior-point method's Schur matrix A F A' for the
% scaling S of CONE_SCALING and At = A' (the scaled one), part by part
% (the free variables apart: IPM_SYSTEM borders M with them), dense or
% sparse as CONE_SCHUR_LAYOUT chose, and made exactly symmetric. spent:
% the time in the modules (INSTRUMENTS_RECORD).
  m = size(At, 2);
  if cones.schur_sparse
    M = sparse(m, m);
  else
    M = zeros(m);
  end
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [M, part_spent] = part.ops.schur_add(part, S{k}, At, M);
    spent = instruments_sum(spent, part_spent);
  end
  M = (M + M') / 2;
end
