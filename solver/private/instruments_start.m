function instruments = instruments_start(opts, started)
% INSTRUMENTS_START  What a solve measures of itself, kept by its phases:
% the time and calls of the modules (spent, INSTRUMENTS_RECORD), the progress
% line or log (PROGRESS_LINE) and the clock of the solve, started at
% STARTED (tic).
  modules = instruments_modules();
  instruments = struct('spent', zeros(2, numel(modules)), 'progress', progress_line(opts), 'started', started);
end
