function varargout = kxspectral_range(varargin)
%KXSPECTRAL_RANGE  Selected eigenpairs of a symmetric matrix.
%   [Z, w, m, info] = kxspectral_range(A, lo, hi, opts) computes the
%   eigenvalues of A selected by opts, and their eigenvectors unless opts
%   asks for values only, through LAPACK's expert driver dsyevx with its
%   interface with 64-bit integers. Any number of outputs from none to four
%   may be requested; the solver runs in full in every case.
%
%   Only the upper triangle of A, diagonal included, is read. opts is a
%   structure with the fields
%     abstol  absolute error tolerance of the eigenvalues (LAPACK's ABSTOL)
%     jobz    2: eigenvalues only; any other value: eigenvectors as well
%     range   2: the eigenvalues in the half-open interval (lo, hi];
%             3: the lo-th through the hi-th eigenvalue in ascending order,
%                counted from 1 (lo and hi truncated toward zero);
%             any other value: all eigenvalues (lo and hi are not read)
%   jobz and range are truncated toward zero before they are compared.
%
%   Threads: in Octave, the private LAPACK bridge runs dsyevx on one
%   thread for N below 600 and from there on with the count in force
%   (KX_NUM_THREADS, else the free CPUs the process may use), as HELP
%   KXSPECTRAL explains. A threaded call gives dsyevx the workspace LAPACK
%   asks for, not the minimum 8N, so that its reduction runs in full
%   blocks; results may then differ from one thread's in the last bits.
%   MATLAB's libmwlapack follows maxNumCompThreads.
%
%   Input   A     N-by-N real dense double matrix
%           lo    1-by-1 double, lower end of the selection
%           hi    1-by-1 double, upper end of the selection
%           opts  structure with the fields abstol, jobz and range
%   Output  Z     N-by-N double; its first m columns are the orthonormal
%                 eigenvectors of the selected eigenvalues (zeros when
%                 jobz is 2)
%           w     N-by-1 double; its first m entries are the selected
%                 eigenvalues in ascending order
%           m     1-by-1 double, the number of eigenvalues found
%           info  1-by-1 double, LAPACK's INFO: 0 on success, -i when the
%                 i-th argument was illegal (an empty value interval, an
%                 index range outside 1..N or running backwards), a
%                 positive count of eigenvectors that failed to converge
%   Entries of Z and w past m carry no result. The outputs are returned
%   whatever info says.
%
%   Errors (hosts may put text in front of these):
%     kxspectral_select: requires at most 4 input arguments.
%     kxspectral_select: requires at most 4 output argument.
%     kxspectral_select: matrix must be square.
%     kxspectral_select: sparse matrix not allowed.
%   and, for calls outside the documented range:
%     kxspectral_select: requires 4 input arguments.
%     kxspectral_select: A must be a real double array.
%     kxspectral_select: matrix too large for the LAPACK work sizes.
%   and, only when built on a host LAPACK with 32-bit integers (KX_MAKE's
%   'lapack', 'host'), from order 268435456:
%     kxspectral_select: matrix too large for the 32-bit integers of the host's
%       LAPACK; build kx with the 64-bit LAPACK bridge (kx_make('lapack',
%       'bridge')).
%     kxspectral_select: opts must be a non-empty structure.
%     kxspectral_select: opts.abstol is missing.   (likewise jobz, range)
%     kxspectral_select: opts.abstol must be a non-empty real double array.
%                                                  (likewise jobz, range)
%     kxspectral_select: lo must be a non-empty real double array.
%                                   (likewise hi; read only for range 2 or 3)
%     kxspectral_select: A must not contain NaN or Inf.
%                                   (in its upper triangle, diagonal included)
%   An empty A gives empty results, m = 0 and info 0.
%
%   Example
%     A = diag([1 2 3 4]);
%     opts = struct('abstol', 0, 'jobz', 1, 'range', 3);
%     [Z, w, m, info] = kxspectral_range(A, 2, 3, opts);   % w(1:m) = [2; 3]
%     opts.range = 2;
%     [Z, w, m] = kxspectral_range(A, 1, 3, opts);         % w(1:m) = [2; 3]
%
%   See also EIG, KXSPECTRAL, KX_MAKE, KX_SELFTEST.
[reason, fix] = kx_plugin_problem('kxspectral_range');
error('%s; %s.', reason, fix);
end
