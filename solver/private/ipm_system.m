function system = ipm_system(M, Af, weights, tuning)
% IPM_SYSTEM  The factor of the interior-point method's Newton system in dy
% and, with free variables, their steps dx_f beside it:
%   M dy = h,    or    [M, Af; Af', 0] [dy; dx_f] = [h; g]
% with M = A F A' over the cones (CONE_SCHUR_MATRIX) and Af the free
% columns of A. M alone takes a Cholesky factor (sparse, in a fill-reducing
% order, when M is sparse); the bordered matrix, indefinite, an LU factor
% with pivoting (eliminating dx_f through M^-1 instead lost the primal
% residual wherever M grew ill-conditioned, as on a quadratic assignment
% problem written with free variables). A matrix singular to working
% precision (a degenerate problem's last iterations, free variables that
% the constraints leave undetermined) is factored with M's diagonal
% shifted up and the free variables' down, by tuning.schur_shift(1) times
% M's largest entry and a hundred times more until the factor exists (the
% bordered matrix is then quasi-definite); IPM_SOLVE refines the solution
% against the matrix itself, measuring each row's residual times
% weights (one per row of K). shifted: whether it took a shift.
  free = size(Af, 2);
  K = M;
  if free > 0
    K = [M, Af; Af', sparse(free, free)];
    if ~issparse(M)
      K = full(K);
    end
  end
  largest = max(abs(diag(M)));
  if ~(largest > 0)
    largest = 1;
  end
  shift = 0;
  shifts = blkdiag(speye(size(M, 1)), -speye(free));
  [factor, failed] = factored(K, free > 0);
  while failed
    if shift >= tuning.schur_shift(2) * largest
      error('kxsdp:breakdown', 'kxsdp: the Schur matrix cannot be factored, even with its diagonal shifted.');
    end
    shift = max(100 * shift, tuning.schur_shift(1) * largest);
    [factor, failed] = factored(K + shift * shifts, free > 0);
  end
  system = struct('K', K, 'factor', factor, 'weights', weights, 'm', size(M, 1), 'shifted', shift > 0);
end

% A Cholesky factor R'R = K(rows, rows), or an LU factor of the bordered
% matrix L U = K(rows, columns) (P K Q = L U, when sparse, gives them).
function [F, failed] = factored(K, bordered)
  F = struct('kind', '', 'R', [], 'L', [], 'U', [], 'rows', [], 'columns', []);
  if ~bordered
    F.kind = 'cholesky';
    if issparse(K)
      [F.R, failed, F.rows] = chol(K, 'vector');
    else
      [F.R, failed] = chol(K);
      F.rows = 1:size(K, 1);
    end
    return;
  end
  F.kind = 'lu';
  if issparse(K)
    [F.L, F.U, P, Q] = lu(K);
    [F.rows, ~] = find(P');
    [F.columns, ~] = find(Q);
  else
    [F.L, F.U, F.rows] = lu(K, 'vector');
    F.columns = 1:size(K, 1);
  end
  failed = any(diag(F.U) == 0) || ~all(isfinite(diag(F.U)));
end
