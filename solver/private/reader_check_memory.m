function reader_check_memory(file, line, N, m, entries)
% READER_CHECK_MEMORY  Ends reading FILE with an error naming LINE (the
% line of the sizes, [] in a MAT-file) when the problem's arrays would not
% fit in the memory the host reports available: c (N doubles), b (M), and A
% of ENTRIES entries, sparse with N + 1 column starts. Nothing that large
% is allocated before this check.
  need = 8 * N + 8 * m + 8 * (N + 1) + 16 * entries;
  available = available_memory();
  if need > available
    reader_error(file, line, 'x of %d entries: c, b and A need %.3g GB, more than the %.3g GB of memory available.', ...
                 N, need / 1e9, available / 1e9);
  end
end

% Bytes available to arrays: Octave (and MATLAB on Windows) tell through
% memory; MATLAB on Linux through /proc/meminfo. Where neither tells, the
% host's own refusal of an array larger than memory stands.
function bytes = available_memory()
  bytes = Inf;
  try
    user = memory();
    bytes = user.MaxPossibleArrayBytes;
  catch
    if exist('/proc/meminfo', 'file')
      kilobytes = regexp(fileread('/proc/meminfo'), 'MemAvailable:\s*(\d+)', 'tokens', 'once');
      if ~isempty(kilobytes)
        bytes = 1024 * str2double(kilobytes{1});
      end
    end
  end
end
