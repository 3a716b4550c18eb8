function remove_folder(folder)
% REMOVE_FOLDER  Removes FOLDER, a temporary folder of files (no subfolders)
% that the solver made.
  listing = dir(folder);
  listing = listing(~[listing.isdir]);
  for k = 1:numel(listing)
    delete(fullfile(folder, listing(k).name));
  end
  rmdir(folder);
end
