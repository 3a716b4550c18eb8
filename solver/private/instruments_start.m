function instruments = instruments_start(opts, started)
% INSTRUMENTS_START  What a solve measures of itself, kept by its phases:
% the time and calls of the modules (spent, INSTRUMENTS_RECORD), the progress
% line or log (PROGRESS_LINE) and the clock of the solve, started at
% STARTED (tic). shows_progress: whether the progress line or log shows
% anything at all; where neither does, the phases skip INSTRUMENTS_PROGRESS.
  modules = instruments_modules();
  progress = progress_line(opts);
  instruments = struct('spent', zeros(2, numel(modules)), 'progress', progress, 'started', started, ...
                       'shows_progress', progress.log_every > 0 || progress.live);
end
