function rows = sdp_markdown_rows(file)
% SDP_MARKDOWN_ROWS  The rows of the markdown tables in FILE, each a cell
% row of its trimmed cells; header rows included, separator rows (---) not.
  rows = {};
  lines = regexp(fileread(file), '[^\n]+', 'match');
  for k = 1:numel(lines)
    line = strtrim(lines{k});
    if isempty(regexp(line, '^\|.*\|$', 'once')) || ~isempty(regexp(line, '^[|:\- ]+$', 'once'))
      continue;
    end
    rows{end + 1} = strtrim(strsplit(line(2:end - 1), '|'));
  end
end
