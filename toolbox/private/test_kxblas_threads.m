function t = test_kxblas_threads(t)
% kxblas_threads reads and sets the thread count of the host's BLAS where
% the process has OpenBLAS's functions (Octave on OpenBLAS, which must be
% found wherever the process has libopenblas mapped), and reads 0 and sets
% nothing elsewhere; available follows KX_NUM_THREADS. Every count it set
% is put back, and so is the caller's KX_NUM_THREADS.
  [caller, available] = kxblas_threads();
  t = kx_check(t, whole_at_least(caller, 0) && whole_at_least(available, 1), ...
               sprintf('kxblas_threads: read %g threads, %g available', caller, available));
  t = kx_check(t, caller > 0 || ~openblas_mapped(), 'kxblas_threads: the OpenBLAS this process has mapped not found');

  if caller > 0
    other = 1 + (caller == 1);
    previous = kxblas_threads(other);
    now = kxblas_threads();
    back = kxblas_threads(caller);
    t = kx_check(t, previous == caller && now == other && back == other && kxblas_threads() == caller, ...
                 sprintf('kxblas_threads: from %d to %d and back read %d, %d, %d', caller, other, previous, now, back));
  else
    t = kx_check(t, kxblas_threads(2) == 0 && kxblas_threads() == 0, 'kxblas_threads: set a count with no BLAS to set');
  end

  variable = getenv('KX_NUM_THREADS');
  setenv('KX_NUM_THREADS', '3');
  [~, requested] = kxblas_threads();
  setenv('KX_NUM_THREADS', 'three');
  [~, unreadable] = kxblas_threads();
  setenv('KX_NUM_THREADS', variable);
  t = kx_check(t, requested == 3 && whole_at_least(unreadable, 1), ...
               sprintf('kxblas_threads: available %g with KX_NUM_THREADS=3, %g with three', requested, unreadable));

  range = 'kxblas_threads: input 1 must be a whole number from 1 to 2147483647.';
  for bad = {0, -1, 2.5, 2^31, Inf, NaN, [0 4]}
    t = kx_check_error(t, range, 'kxblas_threads', 1, bad{1});
  end
  for bad = {[], int32(2), single(2), '2', true, {2}, 2i}
    t = kx_check_error(t, 'kxblas_threads: input 1 must be a non-empty real double array.', 'kxblas_threads', 1, ...
                       bad{1});
  end
  t = kx_check_error(t, 'kxblas_threads: requires at most 1 input argument.', 'kxblas_threads', 1, 1, 1);
  t = kx_check_error(t, 'kxblas_threads: requires at most 2 output arguments.', 'kxblas_threads', 3);
  t = kx_check(t, kxblas_threads() == caller, 'kxblas_threads: a refused count changed the thread count');
end

function ok = whole_at_least(x, least)
  ok = isa(x, 'double') && isscalar(x) && x >= least && x == round(x);
end

% Whether this process has the 32-bit-integer OpenBLAS mapped (Linux): the
% LAPACK bridge's copy is inside libkxlapack64.so, under another name.
function mapped = openblas_mapped()
  mapped = exist('/proc/self/maps', 'file') && ~isempty(strfind(fileread('/proc/self/maps'), '/libopenblas.so'));
end
