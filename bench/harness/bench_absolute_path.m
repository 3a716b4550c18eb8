function p = bench_absolute_path(p)
% BENCH_ABSOLUTE_PATH  P itself when absolute, else P below the current
% folder: the benches hand paths to processes that run elsewhere.
  if p(1) ~= filesep
    p = fullfile(pwd, p);
  end
end
