function reader_error(file, line, varargin)
% READER_ERROR  Ends reading FILE with an error that names the file and,
% when LINE is not empty, the line; the remaining arguments are the
% message's format and its values.
  where = file;
  if ~isempty(line)
    where = sprintf('%s line %d', file, line);
  end
  error('kxsdp_read:malformed', 'kxsdp_read: %s: %s', where, sprintf(varargin{:}));
end
