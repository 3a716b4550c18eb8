function seconds = instruments_elapsed(instruments)
% INSTRUMENTS_ELAPSED  Seconds since the solve started.
  seconds = toc(instruments.started);
end
