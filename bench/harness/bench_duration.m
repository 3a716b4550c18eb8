function text = bench_duration(seconds)
% BENCH_DURATION  A time in seconds as text in ns, us, ms or s ('-' for NaN).
  if isnan(seconds)
    text = '-';
  elseif seconds < 1e-6
    text = sprintf('%.3g ns', seconds * 1e9);
  elseif seconds < 1e-3
    text = sprintf('%.3g us', seconds * 1e6);
  elseif seconds < 1
    text = sprintf('%.3g ms', seconds * 1e3);
  else
    text = sprintf('%.3g s', seconds);
  end
end
