function S = reader_load_mat(file)
% READER_LOAD_MAT  The variables of the MAT-file FILE as a struct. A
% gzip-compressed file (told by its first bytes, whatever its name) is
% unpacked first into a private temporary folder, which is removed however
% the load ends. The compressed bytes are copied there under a fixed name
% before gunzip sees them: gunzip may unpack beside its input (the data
% folder may be read-only) and may pass the name to a shell.
  matfile = reader_mat_path(file);
  if is_gzip(file)
    folder = tempname();
    [made, reason] = mkdir(folder);
    if ~made
      error('kxsdp_read:temporary', 'kxsdp_read: cannot make a temporary folder %s: %s.', folder, reason);
    end
    cleanup = onCleanup(@() remove_folder(folder));
    packed = fullfile(folder, 'problem.mat.gz');
    copy_bytes(file, packed);
    % Octave's gunzip changes the current folder while it runs, so relative
    % folders on the path fail to refresh meanwhile; they are whole again
    % after, and the warnings would only alarm.
    quiet = [warning('off', 'Octave:load-path:update-failed'), ...
             warning('off', 'Octave:load-path:dir-info:update-failed')];
    restore = onCleanup(@() warning(quiet));
    try
      gunzip(packed, folder);
    catch err
      reader_error(file, [], 'cannot decompress it: %s', one_line(err.message));
    end
    matfile = fullfile(folder, 'problem.mat');
  end
  try
    S = load(matfile, '-mat');
  catch err
    reader_error(file, [], 'not a readable MAT-file: %s', one_line(err.message));
  end
end

function compressed = is_gzip(file)
  fid = fopen(file, 'r');
  magic = fread(fid, 2, '*uint8');
  fclose(fid);
  compressed = isequal(magic(:)', uint8([31 139]));
end

% A host's message, which may span lines, as one line.
function text = one_line(message)
  text = regexprep(strtrim(message), '\s+', ' ');
end

function copy_bytes(source, target)
  in = fopen(source, 'r');
  bytes = fread(in, Inf, '*uint8');
  fclose(in);
  [out, reason] = fopen(target, 'w');
  if out < 0
    error('kxsdp_read:temporary', 'kxsdp_read: cannot write %s: %s.', target, reason);
  end
  fwrite(out, bytes, 'uint8');
  fclose(out);
end
