function path = reader_mat_path(file)
% READER_MAT_PATH  FILE as load and save are given it: a name that starts
% with '-' would be taken for an option, so it gets the folder '.' in front.
  path = file;
  if strncmp(file, '-', 1)
    path = fullfile('.', file);
  end
end
