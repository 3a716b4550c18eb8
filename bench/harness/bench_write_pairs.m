function bench_write_pairs(file, r)
% BENCH_WRITE_PAIRS  Writes the fields of the struct R to FILE, one a line:
% the name, then the text or the numbers (%.17g, so they read back exactly).
% BENCH_READ_PAIRS reads them back: the results a solve's process hands
% back, and the results a bench keeps.
  [fid, message] = fopen(file, 'w');
  if fid < 0
    error('bench_write_pairs: cannot write %s: %s', file, message);
  end
  for name = fieldnames(r)'
    value = r.(name{1});
    if ischar(value)
      fprintf(fid, '%s %s\n', name{1}, value);
    else
      fprintf(fid, '%s%s\n', name{1}, sprintf(' %.17g', value));
    end
  end
  fclose(fid);
end
