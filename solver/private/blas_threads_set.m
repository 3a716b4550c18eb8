function [restore, threads] = blas_threads_set()
% BLAS_THREADS_SET  Puts the host's BLAS (the solve's A*x, chol and dense
% products) on the threads the machine's load leaves free, never more than
% the caller's count, until RESTORE, an onCleanup object, is cleared: then
% the caller's count comes back, also when the solve ends in an error. A
% threaded BLAS call ends when its slowest thread does, so on a busy
% machine a thread per CPU made solves several times slower than one
% thread (docs/kxsdp.md). The count free is KXBLAS_THREADS's: the
% process's CPUs less the threads other processes run now, or
% KX_NUM_THREADS. THREADS is the count set, 0 where the host's BLAS has no
% count to set (RESTORE is then empty).
  caller = blas_threads_count();
  [~, available] = kxblas_threads();
  threads = min(caller, available);
  restore = [];
  if threads > 0
    blas_threads_count(threads);
    restore = onCleanup(@() blas_threads_count(caller));
  end
end
