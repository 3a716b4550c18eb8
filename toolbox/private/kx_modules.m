function modules = kx_modules()
% KX_MODULES  The modules of the list kx_modules.txt beside this file, one
% row each: name, folder of its source, whether it calls LAPACK, whether
% its results are the same bits on every platform (the last two logical).
  list = fullfile(fileparts(mfilename('fullpath')), 'kx_modules.txt');
  fid = fopen(list, 'r');
  if fid < 0
    error('kx_modules: cannot read the list of modules %s.', list);
  end
  columns = textscan(fid, '%s %s %s %s', 'CommentStyle', '#');
  fclose(fid);
  flags = [columns{3}; columns{4}];
  if isempty(columns{1}) || numel(columns{4}) ~= numel(columns{1}) || ~all(ismember(flags, {'yes', 'no'}))
    error('kx_modules: %s must hold lines of name, folder, lapack (yes/no) and bit_exact (yes/no).', list);
  end
  modules = [columns{1}, columns{2}, num2cell(strcmp(columns{3}, 'yes')), num2cell(strcmp(columns{4}, 'yes'))];
end
