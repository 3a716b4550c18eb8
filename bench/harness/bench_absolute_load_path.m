function bench_absolute_load_path()
% BENCH_ABSOLUTE_LOAD_PATH  Every folder on the load path that was given
% relative to the current folder (as the Makefile's addpath('bench/...')
% gives the bench's own) given again as an absolute path. Octave unpacks a
% .mat.gz file (kxsdp_read) from within a temporary folder, and drops from
% the path every relative folder it cannot find from there.
  entries = strsplit(path(), pathsep);
  relative = entries(~cellfun(@isempty, entries) & ~strcmp(entries, '.') & ~strncmp(entries, filesep, 1));
  for k = numel(relative):-1:1
    rmpath(relative{k});
    addpath(fullfile(pwd, relative{k}));
  end
end
