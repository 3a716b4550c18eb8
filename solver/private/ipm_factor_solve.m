function x = ipm_factor_solve(F, r)
% IPM_FACTOR_SOLVE  K \ r from the factor F of IPM_SYSTEM: Cholesky
% (R'R = K(rows, rows)) or LU (L U = K(rows, columns)).
  if strcmp(F.kind, 'cholesky') && ~issparse(F.R)
    % A dense factor's two triangular solves in BLAS, without the
    % transposed copy and the condition estimates of the host's backslash
    % (a third of an assignment problem's time went to those).
    x = kxcholesky_solve(F.R, r);
    return;
  end
  x = zeros(size(r));
  if strcmp(F.kind, 'cholesky')
    x(F.rows, :) = F.R \ (F.R' \ r(F.rows, :));
    return;
  end
  % The bordered matrix's pivots fall to rounding level where the steps of
  % free variables grow ill-determined; IPM_SOLVE refines what they give,
  % and the host's warning about them would only repeat every iteration.
  quiet = warning('off', 'Octave:nearly-singular-matrix');
  quiet = [quiet, warning('off', 'Octave:singular-matrix'), warning('off', 'MATLAB:nearlySingularMatrix'), ...
           warning('off', 'MATLAB:singularMatrix')];
  restore = onCleanup(@() warning(quiet));
  x(F.columns, :) = F.U \ (F.L \ r(F.rows, :));
end
