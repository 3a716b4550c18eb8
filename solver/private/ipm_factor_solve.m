function x = ipm_factor_solve(F, r)
% IPM_FACTOR_SOLVE  K \ r from the factor F of IPM_SYSTEM: Cholesky
% (R'R = K(rows, rows)) or LU (L U = K(rows, columns)).
  x = zeros(size(r));
  if strcmp(F.kind, 'cholesky')
    x(F.rows, :) = F.R \ (F.R' \ r(F.rows, :));
  else
    x(F.columns, :) = F.U \ (F.L \ r(F.rows, :));
  end
end
