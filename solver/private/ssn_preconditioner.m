function [pre, spent] = ssn_preconditioner(state, J, sigma, epsilon)
% SSN_PRECONDITIONER  The preconditioner of the Newton system
% (sigma A J A' + epsilon I) d = g for conjugate gradients:
% P = (sigma + epsilon) A A' (pre.columns empty), J taken as the identity,
% or, where the cones give
% one (CONE_NEWTON_COLUMNS), P = c A A' + B B' with c / sigma a typical
% weight of J (the median of the semidefinite blocks' near-far weights)
% and B the columns that add back J's large weights, at most
% tuning.precondition_share times m of them. As sigma grows, J's weights
% between eigenvectors on either side of 0 fall like 1 / sigma, while those
% between the positive ones stay 1: with sigma A A' the preconditioned
% system's eigenvalues then spread like sigma and so do the CG steps, where
% c A A' + B B' leaves only the spread of sigma times those weights
% (MAXG11, sigma = 1e4: 153 CG steps against 40). P is applied by
% Sherman-Morrison-Woodbury on the factor F of A A' (NORMAL_FACTOR):
%   P \ r = (F \ r - Z (S \ (Z' r))) / c,  Z = F \ B,  S = c I + B' Z.
% spent: the time in the modules (INSTRUMENTS_RECORD).
  tuning = state.tuning;
  m = size(state.scaled.At, 2);
  pre = struct('scale', sigma + epsilon, 'columns', [], 'capacitance', []);
  spent = [];
  [B, c] = cone_newton_columns(state.cones, J, state.scaled.At, sigma, floor(tuning.precondition_share * m), ...
                               tuning.precondition_ratio);
  if isempty(B)
    return;
  end
  Z = zeros(size(B));
  for k = 1:size(B, 2)
    [Z(:, k), solve_spent] = normal_solve(state.factor, B(:, k));
    spent = instruments_sum(spent, solve_spent);
  end
  [S, failed] = chol(c * eye(size(B, 2)) + B' * Z);
  if failed
    return;
  end
  pre = struct('scale', c, 'columns', Z, 'capacitance', S);
end
