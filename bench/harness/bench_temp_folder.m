function [folder, cleanup] = bench_temp_folder()
% BENCH_TEMP_FOLDER  A new empty folder for a bench's scratch files, and an
% object that removes it with all it holds when the caller lets it go:
%   [work, cleanup] = bench_temp_folder();
  folder = tempname();
  [made, reason] = mkdir(folder);
  if ~made
    error('bench: cannot make a temporary folder %s: %s', folder, reason);
  end
  cleanup = onCleanup(@() remove_folder(folder));
end

% Without Octave's question before a recursive removal.
function remove_folder(folder)
  if exist('OCTAVE_VERSION', 'builtin')
    confirm_recursive_rmdir(false, 'local');
  end
  rmdir(folder, 's');
end
