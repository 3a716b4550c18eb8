function kx_remove_folder(folder)
% KX_REMOVE_FOLDER  Removes FOLDER and all it holds, without Octave's
% question: the benches' scratch folders.
  confirm_recursive_rmdir(false, 'local');
  rmdir(folder, 's');
end
