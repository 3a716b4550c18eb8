function folder = bench_folder_setting(name, default)
% BENCH_FOLDER_SETTING  The folder the environment variable NAME names, as
% an absolute path; when NAME is unset, DEFAULT if that folder exists; ''
% (no folder) when NAME is 'none' or neither gives one.
  folder = getenv(name);
  if isempty(folder) && exist(default, 'dir')
    folder = default;
  end
  if strcmp(folder, 'none')
    folder = '';
  elseif ~isempty(folder)
    folder = bench_absolute_path(folder);
  end
end
