function varargout = kxpsd_jacobian(varargin)
%KXPSD_JACOBIAN  The psd projection's generalized Jacobian applied to a matrix.
%   JH = kxpsd_jacobian(H, Q1, Q2, W, far) applies the element J of the
%   generalized Jacobian of the projection onto the psd cone that the
%   eigendecomposition V = Q*diag(d)*Q' of the projected matrix gives: on
%   its near side, the eigenvectors Q1 of one side of 0 (r of them), the
%   others Q2 (s of them), and the weights W(i,j) = d1(i)/(d1(i) - d2(j))
%   between them,
%     J[H] = Q1*(Q1'*H*Q1)*Q1' + Q1*(W.*(Q1'*H*Q2))*Q2' + its transpose.
%   With far nonzero it returns the far side's form H - J[H] instead (J
%   kept on the side with fewer eigenpairs is the identity minus that form).
%
%   H is symmetric: only its upper triangle, diagonal included, is read, and
%   JH is exactly symmetric. The work is about 8*N^2*r flops of BLAS
%   (dsymm, dgemm, dsyr2k: with U = H*Q1, J[H] = Q1*Mt' + Mt*Q1', one
%   symmetric rank-2r update),
%   on the threads of the LAPACK the module reaches (in Octave's bridge:
%   one thread below 2e7 multiply-adds per call, else KX_NUM_THREADS or
%   the CPUs the load leaves). BLAS sums in its own order, so JH agrees
%   with the formula to rounding, not bit for bit, and may differ in the
%   last bits between thread counts. NaN and Inf are not checked: they
%   reach BLAS as they are.
%
%   Input   H     N-by-N real dense double matrix, symmetric
%           Q1    N-by-r real dense double matrix
%           Q2    N-by-s real dense double matrix
%           W     r-by-s real dense double matrix
%           far   real double scalar: 0 for J[H], else H - J[H]
%   Output  JH    N-by-N double, symmetric
%
%   Errors (hosts may put text in front of these):
%     kxpsd_jacobian: requires 5 input arguments.
%     kxpsd_jacobian: requires at most 1 output argument.
%     kxpsd_jacobian: H must be a dense real double matrix.
%     kxpsd_jacobian: H must be square.
%     kxpsd_jacobian: Q1 must be a dense real double matrix.
%     kxpsd_jacobian: Q1 must have as many rows as H.
%     kxpsd_jacobian: Q2 must be a dense real double matrix.
%     kxpsd_jacobian: Q2 must have as many rows as H.
%     kxpsd_jacobian: W must be a dense real double matrix.
%     kxpsd_jacobian: W must have a row per column of Q1 and a column per
%       column of Q2.
%     kxpsd_jacobian: far must be a non-empty real double array.
%   and, only when built on a host LAPACK with 32-bit integers (KX_MAKE's
%   'lapack', 'host'), from N, r or s of 2^31:
%     kxpsd_jacobian: matrix too large for the 32-bit integers of the
%       host's LAPACK; build kx with the 64-bit LAPACK bridge
%       (kx_make('lapack', 'bridge')).
%   With r = 0, JH is zeros (H with far); N = 0 gives a 0-by-0 JH.
%
%   Example
%     [Q, D] = eig([2 1; 1 -2]);  d = diag(D);        % one eigenvalue each side
%     W = d(2) / (d(2) - d(1));
%     JH = kxpsd_jacobian(eye(2), Q(:, 2), Q(:, 1), W, 0)   % Q(:,2)*Q(:,2)'
%
%   See also KXPSD_JACOBIAN_GRAM, KXSPECTRAL, KX_MAKE, KX_SELFTEST.
[reason, fix] = kx_plugin_problem('kxpsd_jacobian');
error('%s; %s.', reason, fix);
end
