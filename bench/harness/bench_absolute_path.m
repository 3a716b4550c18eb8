function p = kx_absolute_path(p)
% KX_ABSOLUTE_PATH  P itself when absolute, else P below the current folder.
  if p(1) ~= filesep
    p = fullfile(pwd, p);
  end
end
