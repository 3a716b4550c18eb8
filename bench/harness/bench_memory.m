function text = bench_memory(bytes)
% BENCH_MEMORY  A memory size in bytes as text in MB or GB ('-' for NaN).
  if isnan(bytes)
    text = '-';
  elseif bytes >= 1e9
    text = sprintf('%.1f GB', bytes / 1e9);
  else
    text = sprintf('%.0f MB', bytes / 1e6);
  end
end
