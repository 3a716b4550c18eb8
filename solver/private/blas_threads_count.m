function count = blas_threads_count(threads)
% BLAS_THREADS_COUNT  The thread count of the host's BLAS: MATLAB's
% maxNumCompThreads, or what KXBLAS_THREADS reads of Octave's OpenBLAS (0
% where Octave runs on a BLAS without a count to set).
% PREVIOUS = BLAS_THREADS_COUNT(THREADS) sets it and returns the count it
% replaced.
  in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
  if nargin == 0 && in_octave
    count = kxblas_threads();
  elseif nargin == 0
    count = maxNumCompThreads();
  elseif in_octave
    count = kxblas_threads(threads);
  else
    count = maxNumCompThreads(threads);
  end
end
