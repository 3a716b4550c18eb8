function varargout = kxpsd_jacobian_gram(varargin)
%KXPSD_JACOBIAN_GRAM  Gram matrix of symmetric matrices in the psd Jacobian's inner product.
%   V = kxpsd_jacobian_gram(M, Q1, Q2, W) returns the t-by-t matrix
%     V(i,j) = <A_i, J[A_j]> = trace(A_i*J[A_j])
%   of t symmetric N-by-N matrices A_j, for the near side of the
%   generalized Jacobian J of the projection onto the psd cone (as in
%   KXPSD_JACOBIAN: eigenvectors Q1 and Q2, weights W), given the products
%     M = [A_1*Q1; A_2*Q1; ...; A_t*Q1]     ((N*t)-by-r).
%   It is A*J*A' for the rows A_i of A, J's part of the Newton matrix of a
%   semidefinite block. With Y_j = Q1'*A_j*[Q1, Q2],
%     V(i,j) = sum over c, k of Omega(c,k)*Y_i(c,k)*Y_j(c,k),
%   Omega = [ones(r), 2*W], so V = S'*S for the rows sqrt(Omega(c,k))*Y(c,k)
%   of S: two products forming Y and one symmetric rank-k update (dgemm,
%   dsyrk), about 2*N*t*r*(r+s) + t^2*r*(r+s) flops. W's entries must be
%   finite and nonnegative (the weights d1/(d1 - d2) of a Jacobian lie in
%   [0, 1]).
%
%   V is exactly symmetric. BLAS sums in its own order, so V agrees with the
%   formula to rounding, not bit for bit, and may differ in the last bits
%   between thread counts (as for KXPSD_JACOBIAN). NaN and Inf in M, Q1 and
%   Q2 are not checked: they reach BLAS as they are.
%
%   Input   M     (N*t)-by-r real dense double matrix
%           Q1    N-by-r real dense double matrix, N >= 1
%           Q2    N-by-s real dense double matrix
%           W     r-by-s real dense double matrix, finite, >= 0
%   Output  V     t-by-t double, symmetric
%
%   Errors (hosts may put text in front of these):
%     kxpsd_jacobian_gram: requires 4 input arguments.
%     kxpsd_jacobian_gram: requires at most 1 output argument.
%     kxpsd_jacobian_gram: M must be a dense real double matrix.
%     kxpsd_jacobian_gram: Q1 must be a dense real double matrix.
%     kxpsd_jacobian_gram: Q1 must have at least one row.
%     kxpsd_jacobian_gram: M must have a whole multiple of Q1's rows and
%       as many columns as Q1.
%     kxpsd_jacobian_gram: Q2 must be a dense real double matrix.
%     kxpsd_jacobian_gram: Q2 must have as many rows as Q1.
%     kxpsd_jacobian_gram: W must be a dense real double matrix.
%     kxpsd_jacobian_gram: W must have a row per column of Q1 and a column per
%       column of Q2.
%     kxpsd_jacobian_gram: W must hold finite nonnegative weights.
%     kxpsd_jacobian_gram: V would be too large: M has too many rows.
%   and, only when built on a host LAPACK with 32-bit integers (KX_MAKE's
%   'lapack', 'host'), from t*r or r*(r+s) of 2^31:
%     kxpsd_jacobian_gram: matrix too large for the 32-bit integers of the
%       host's LAPACK; build kx with the 64-bit LAPACK bridge
%       (kx_make('lapack', 'bridge')).
%   With r = 0 or t = 0, V is t-by-t zeros.
%
%   Example
%     [Q, D] = eig([2 1; 1 -2]);  d = diag(D);
%     W = d(2) / (d(2) - d(1));
%     A1 = [1 0; 0 0];  A2 = [0 1; 1 0];
%     V = kxpsd_jacobian_gram([A1; A2] * Q(:, 2), Q(:, 2), Q(:, 1), W)
%     % V(i,j) = trace(Ai * kxpsd_jacobian(Aj, Q(:, 2), Q(:, 1), W, 0))
%
%   See also KXPSD_JACOBIAN, KX_MAKE, KX_SELFTEST.
[reason, fix] = kx_plugin_problem('kxpsd_jacobian_gram');
error('%s; %s.', reason, fix);
end
