function varargout = kxblas_threads(varargin)
%KXBLAS_THREADS  Thread count of the host's BLAS, and what the load leaves.
%   [current, available] = kxblas_threads reads the thread count of the
%   BLAS that the host process runs its own matrix operations on (A*B,
%   chol, ...), and the count the machine's load leaves for it now.
%   [previous, available] = kxblas_threads(threads) sets that count and
%   returns the one it replaced.
%   The count is read and set through the BLAS's own functions where the
%   process has them loaded: OpenBLAS's openblas_get_num_threads and
%   openblas_set_num_threads (Octave on Debian and most Linux systems runs
%   on OpenBLAS). Where the process has no such BLAS (MATLAB, whose own
%   count maxNumCompThreads sets; a reference BLAS; Windows), current and
%   previous are 0 and nothing is set. OpenBLAS caps a count above the
%   largest it was built for.
%   available is the count the kx eigen modules run large matrices on:
%   the environment variable KX_NUM_THREADS when it holds a positive
%   integer, else, on Linux, the CPUs this process may use (its affinity,
%   within its control group's CPU quota) less the threads other processes
%   are running at this moment, at least 1; elsewhere the CPUs online.
%   A threaded BLAS call ends when its slowest thread does, so threads
%   that wait for a CPU behind other work make every call slower than one
%   thread would. kxsdp sets its BLAS to min(current, available) for the
%   time of a solve.
%
%   Input   threads    positive whole number, at most 2147483647 (only the
%                      first element of a double array is read)
%   Output  current, previous   the BLAS's thread count before the call,
%                      0 when the process has no BLAS whose count this
%                      module can set
%           available  the thread count the load leaves now, at least 1
%
%   Errors (hosts may put text in front of these):
%     kxblas_threads: requires at most 1 input argument.
%     kxblas_threads: requires at most 2 output arguments.
%     kxblas_threads: input 1 must be a non-empty real double array.
%     kxblas_threads: input 1 must be a whole number from 1 to 2147483647.
%
%   Example
%     [current, available] = kxblas_threads;   % 8 and 1 on a busy 8-CPU machine
%     if current > 0
%       kxblas_threads(min(current, available));
%       % ... the work ...
%       kxblas_threads(current);                % the count as it was
%     end
%
%   See also MAXNUMCOMPTHREADS, KXSDP, KX_MAKE, KX_SELFTEST.
[reason, fix] = kx_plugin_problem('kxblas_threads');
error('%s; %s.', reason, fix);
end
