function t = test_kxsdp_threads(t)
% A solve runs the host's BLAS on the caller's count of threads or the
% count the load leaves (KX_NUM_THREADS here, to know it), whichever is
% smaller, and the caller's count is back when kxsdp returns, also when it
% ends in an error raised after the count was set. Where the host's BLAS
% has no count to set (Octave on a BLAS other than OpenBLAS), a solve
% reports 0 threads.
  quiet = struct('verbose', 0);
  lp = {[1 2], 2, [1; 1], struct('l', 2)};
  caller = blas_threads_count();
  if caller == 0
    [~, ~, info] = kxsdp(lp{:}, quiet);
    t = check_count(t, info.blas_threads == 0, 'kxsdp: threads reported where the host BLAS has none to set');
    return;
  end
  variable = getenv('KX_NUM_THREADS');
  restore = onCleanup(@() restore_caller(caller, variable));
  % Rows: the caller's count, KX_NUM_THREADS, the count of the solve.
  cases = [3 2 2; 2 5 2; 1 4 1; 4 4 4];
  for k = 1:size(cases, 1)
    blas_threads_count(cases(k, 1));
    setenv('KX_NUM_THREADS', sprintf('%d', cases(k, 2)));
    [~, ~, info] = kxsdp(lp{:}, quiet);
    after = blas_threads_count();
    t = check_count(t, info.blas_threads == cases(k, 3) && after == cases(k, 1), ...
                    sprintf(['kxsdp: with %d threads and KX_NUM_THREADS=%d the solve ran on %d (not %d) and ' ...
                             'left %d'], cases(k, 1), cases(k, 2), info.blas_threads, cases(k, 3), after));
  end
  % b and c too large to scale: refused once the solve has begun.
  blas_threads_count(3);
  setenv('KX_NUM_THREADS', '1');
  message = '';
  try
    kxsdp(lp{1:2}, [1e308; 1e308], lp{4}, quiet);
  catch err
    message = err.message;
  end
  t = check_count(t, strncmp(message, 'kxsdp: b and c are too large', 28) && blas_threads_count() == 3, ...
                  sprintf('kxsdp: an error ("%s") left %d threads, not 3', message, blas_threads_count()));
end

function restore_caller(count, variable)
  blas_threads_count(count);
  setenv('KX_NUM_THREADS', variable);
end
