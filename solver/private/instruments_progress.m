function instruments = instruments_progress(instruments, iter, errors, sigma)
% INSTRUMENTS_PROGRESS  Iteration ITER's errors and sigma shown as the
% progress line or the log asks (PROGRESS_LINE).
  instruments.progress = progress_line(instruments.progress, iter, errors, sigma, instruments_elapsed(instruments));
end
