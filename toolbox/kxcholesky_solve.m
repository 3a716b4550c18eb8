function varargout = kxcholesky_solve(varargin)
%KXCHOLESKY_SOLVE  Solves with a dense Cholesky factor: X = (R'*R) \ B.
%   X = kxcholesky_solve(R, B) solves R'*R*X = B for the dense
%   upper-triangular R that chol returns, by two triangular solves in
%   place: R'*Z = B, then R*X = Z (BLAS's dtrsv for one column of B,
%   dtrsm for more). Only the upper triangle of R, diagonal included, is
%   read. It does what R \ (R' \ B) does without the host's estimate of R's
%   condition before each solve, which takes several more passes over R:
%   on R of order 6910 the two solves take 0.07 s on one thread, Octave's
%   backslash 0.8 s.
%
%   R is not checked: a zero on its diagonal gives Inf or NaN by IEEE rules,
%   and NaN or Inf in R or B reach BLAS as they are. BLAS sums in its own
%   order, so X agrees with R \ (R' \ B) to rounding, not bit for bit, and
%   may differ in the last bits between thread counts (in Octave's bridge:
%   one thread below 2e7 multiply-adds per solve, else KX_NUM_THREADS or
%   the CPUs the load leaves).
%
%   Input   R     m-by-m real dense double matrix, upper triangular
%           B     m-by-k real dense double matrix
%   Output  X     m-by-k double
%
%   Errors (hosts may put text in front of these):
%     kxcholesky_solve: requires 2 input arguments.
%     kxcholesky_solve: requires at most 1 output argument.
%     kxcholesky_solve: R must be a dense real double matrix.
%     kxcholesky_solve: R must be square.
%     kxcholesky_solve: B must be a dense real double matrix.
%     kxcholesky_solve: B must have as many rows as R.
%   and, only when built on a host LAPACK with 32-bit integers (KX_MAKE's
%   'lapack', 'host'), from m or k of 2^31:
%     kxcholesky_solve: matrix too large for the 32-bit integers of the
%       host's LAPACK; build kx with the 64-bit LAPACK bridge
%       (kx_make('lapack', 'bridge')).
%   m = 0 or k = 0 gives an empty X of B's shape.
%
%   Example
%     R = chol([4 2; 2 3]);
%     kxcholesky_solve(R, [6; 5])      % [1; 1], as [4 2; 2 3] \ [6; 5]
%
%   See also CHOL, MLDIVIDE, KXTRISUBST, KX_MAKE, KX_SELFTEST.
[reason, fix] = kx_plugin_problem('kxcholesky_solve');
error('%s; %s.', reason, fix);
end
