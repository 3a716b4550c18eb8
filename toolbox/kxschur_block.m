function varargout = kxschur_block(varargin)
%KXSCHUR_BLOCK  One semidefinite block's part of an interior-point Schur matrix.
%   V = kxschur_block(A, P, Q) returns the t-by-t matrix
%     V(i,j) = <A_i, P*A_j*Q> = trace(A_i*P*A_j*Q)
%   of t symmetric N-by-N matrices A_i, stored as the columns of the sparse
%   (N^2)-by-t matrix A (A(:, i) = A_i(:)), for the symmetric N-by-N P and
%   Q: with P = X and Q = inv(Z) the block's part of the Schur matrix
%   A*F*A' of the HKM direction.
%   V = kxschur_block(A, P) and V = kxschur_block(A, P, []) take Q = P
%   (with P = W, the Nesterov-Todd direction's).
%   V = kxschur_block(A, P, Q, formed) says which way each pair is summed
%   (below): constraint i is formed where formed(i) is nonzero (NaN
%   included), else summed entry-wise; an empty formed lets the module
%   choose.
%
%   Each pair i <= j is summed one of two ways, chosen per constraint:
%     formed      H_i = Q*A_i*P over the columns R_i that A_i reaches, by
%                 a product of Q with A_i's entries and one dgemm
%                 (2*N^2*|R_i| flops), then V(i,j) = <A_j, H_i> for every j;
%     entry-wise  over the stored entries (a,b) of A_i and (c,d) of A_j,
%                 V(i,j) = sum of A_i(a,b)*A_j(c,d)*P(b,c)*Q(d,a),
%                 nnz(A_i)*nnz(A_j) terms, for pairs of two such constraints.
%   Unless formed is given, the constraints with fewest entries are summed
%   entry-wise, as many as lower a cost model of both ways (a max-cut
%   problem's every constraint, a theta problem's edges), and the others
%   are formed (a constraint filling the block).
%
%   The upper triangle of V is summed and mirrored: V is exactly symmetric.
%   BLAS and the two ways sum in their own orders, so V agrees with the
%   formula to rounding, not bit for bit. P, Q and the A_i are taken to be
%   symmetric and not checked (it would cost a pass over each); NaN and Inf
%   in them are not checked either.
%
%   Input   A       (N^2)-by-t real sparse double matrix
%           P       N-by-N real dense double matrix, symmetric
%           Q       N-by-N real dense double matrix, symmetric, or []
%           formed  t elements, real dense double, or []
%   Output  V       t-by-t double, symmetric
%
%   Errors (hosts may put text in front of these):
%     kxschur_block: requires 2 to 4 input arguments.
%     kxschur_block: requires at most 1 output argument.
%     kxschur_block: A must be a sparse real double matrix.
%     kxschur_block: P must be a dense real double matrix.
%     kxschur_block: P must be square.
%     kxschur_block: A must have a row per entry of P: n^2 rows for P of
%       order n.
%     kxschur_block: Q must be a dense real double matrix.
%     kxschur_block: Q must be empty or of P's size.
%     kxschur_block: formed must be a dense real double matrix.
%     kxschur_block: formed must be empty or have an element per column of
%       A.
%     kxschur_block: V would be too large: A has too many columns.
%   and, only when built on a host LAPACK with 32-bit integers (KX_MAKE's
%   'lapack', 'host'), for N of 2^31:
%     kxschur_block: matrix too large for the 32-bit integers of the host's
%       LAPACK; build kx with the 64-bit LAPACK bridge
%       (kx_make('lapack', 'bridge')).
%   With t = 0 or N = 0, V is t-by-t zeros.
%
%   Example
%     P = [2 1; 1 3];  Q = [1 0; 0 2];
%     A1 = [1 0; 0 0];  A2 = [0 1; 1 0];
%     V = kxschur_block(sparse([A1(:), A2(:)]), P, Q)
%     % V(i,j) = trace(Ai * P * Aj * Q)
%
%   See also KXPSD_JACOBIAN_GRAM, KX_MAKE, KX_SELFTEST.
[reason, fix] = kx_plugin_problem('kxschur_block');
error('%s; %s.', reason, fix);
end
