function command_write(file, x, y, info)
% COMMAND_WRITE  kxsdp's answer into FILE: a MAT-file with x, y and info when
% FILE ends in .mat; else text, every number at full precision (%.17g):
%   status S
%   objective V      (NaN when x or y is a certificate of infeasibility)
%   y m              then the m entries of y, one a line
%   x N              then the N entries of x, one a line
  if ~isempty(regexpi(file, '\.mat$', 'once'))
    save('-v7', file, 'x', 'y', 'info');
    return;
  end
  objective = info.objective;
  if ~isempty(certificate_name(info.status))
    objective = NaN;
  end
  [fid, reason] = fopen(file, 'w');
  if fid < 0
    error('kxsdp: cannot write %s: %s.', file, reason);
  end
  fprintf(fid, 'status %s\nobjective %.17g\n', info.status, objective);
  write_vector(fid, 'y', y);
  write_vector(fid, 'x', x);
  if fclose(fid) ~= 0
    error('kxsdp: cannot write %s.', file);
  end
end

% The certificate of one kind of infeasibility comes without the other
% vector, and a format given no values would still print its newline once.
function write_vector(fid, name, v)
  fprintf(fid, '%s %d\n', name, numel(v));
  if ~isempty(v)
    fprintf(fid, '%.17g\n', v);
  end
end
