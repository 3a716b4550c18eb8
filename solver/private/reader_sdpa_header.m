function [m, sizes, rhs, body_start, body_line] = reader_sdpa_header(file, text)
% READER_SDPA_HEADER  The header of an SDPA sparse file: after comment lines
% (starting with " or *) and blank lines, one line each for m (the number
% of constraints), the number of blocks, the block sizes (a negative size
% is a diagonal block of that many entries) and the m values of c. Text
% after a line's numbers is a label ("3 = mDIM") and ignored. TEXT has its
% separators turned into blanks already. The entry lines start at the
% character BODY_START, on line BODY_LINE.
  line_ends = [find(text == 10), numel(text) + 1];
  line = 0;
  [m, line] = header_count(file, text, line_ends, line, 'the number of constraints');
  [nblocks, line] = header_count(file, text, line_ends, line, 'the number of blocks');

  [sizes, line] = next_numbers(file, text, line_ends, line);
  if numel(sizes) ~= nblocks
    reader_error(file, line, 'expected %d block sizes, found %d.', nblocks, numel(sizes));
  end
  bad = find(sizes == 0 | sizes ~= round(sizes) | ~isfinite(sizes), 1);
  if ~isempty(bad)
    reader_error(file, line, 'block size %g is not a nonzero integer.', sizes(bad));
  end

  [rhs, line] = next_numbers(file, text, line_ends, line);
  if numel(rhs) ~= m
    reader_error(file, line, 'expected %d values of c, found %d.', m, numel(rhs));
  end
  bad = find(~isfinite(rhs), 1);
  if ~isempty(bad)
    reader_error(file, line, 'c holds %g, not a finite number.', rhs(bad));
  end
  rhs = rhs(:);
  body_start = line_ends(line) + 1;
  body_line = line + 1;
end

% A count line: one positive integer.
function [count, line] = header_count(file, text, line_ends, line, what)
  [numbers, line, content] = next_numbers(file, text, line_ends, line);
  if numel(numbers) ~= 1 || ~isfinite(numbers) || numbers < 1 || numbers ~= round(numbers)
    reader_error(file, line, 'expected %s, one positive integer, not "%s".', what, content);
  end
  count = numbers;
end

% The leading numbers of the first line after LINE that is neither blank
% nor a comment, its number and its text.
function [numbers, line, content] = next_numbers(file, text, line_ends, line)
  content = '';
  while isempty(content) || content(1) == '"' || content(1) == '*'
    line = line + 1;
    if line > numel(line_ends)
      reader_error(file, [], 'the file ends inside its header (m, the number of blocks, the block sizes, c).');
    end
    first = 1;
    if line > 1
      first = line_ends(line - 1) + 1;
    end
    content = strtrim(text(first:line_ends(line) - 1));
  end
  numbers = sscanf(content, '%f').';
end
