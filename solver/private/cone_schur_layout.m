function cones = cone_schur_layout(cones, At, direction, tuning)
% CONE_SCHUR_LAYOUT  The layout CONES with what forming the Schur matrix
% A F A' needs, for At = A' (the scaled one, whose pattern stays through a
% solve): the constraints that reach each semidefinite block
% (PSD_CONSTRAINTS) and the way each of them is formed (PSD_SCHUR_PLAN,
% for the scaling DIRECTION: 'hkm' or 'nt', whose kernel costs half),
% and whether M is kept sparse (schur_sparse). Each cone couples the
% constraints that reach it (its part's schur_incidence): M's pattern is
% the union of their squares (schur_incidence: a row per cone, a column
% per constraint). It is kept sparse when that union holds at most
% tuning.schur_sparse_share of M's entries (many small blocks, as in
% truss problems), else dense; the sum of the squares bounds the union
% from above and the largest square from below, and both are tried before
% the union is formed (one block that every constraint reaches would make
% it all of M).
  cones = psd_constraints(cones, At);
  m = size(At, 2);
  incidence = sparse(0, m);
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    if strcmp(part.kind, 'semidefinite')
      gathers = 8 - 4 * strcmp(direction, 'nt');
      cones.parts(k).data.schur = psd_schur_plan(part.data.touch, gathers, tuning);
    end
    incidence = [incidence; part.ops.schur_incidence(cones.parts(k), At)];
  end
  cones.schur_incidence = incidence;
  limit = tuning.schur_sparse_share * m ^ 2;
  squares = full(sum(incidence, 2)) .^ 2;
  cones.schur_sparse = sum(squares) <= limit || ...
                       (max([0; squares]) <= limit && sum(squares) <= m ^ 2 && ...
                        nnz(double(incidence') * double(incidence)) <= limit);
end
