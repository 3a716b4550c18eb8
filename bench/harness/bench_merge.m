function r = bench_merge(r, more)
% BENCH_MERGE  The struct R with every field of MORE set to MORE's value:
% a process's outcome joined by the results it wrote.
  for name = fieldnames(more)'
    r.(name{1}) = more.(name{1});
  end
end
