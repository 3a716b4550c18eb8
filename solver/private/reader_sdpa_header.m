function [m, sizes, rhs, sizes_line, body_start, body_line] = reader_sdpa_header(file, text)
% READER_SDPA_HEADER  The header of an SDPA sparse file: after comment lines
% (starting with " or *) and blank lines, one line each for m (the number
% of constraints), the number of blocks, the block sizes (a negative size
% is a diagonal block of that many entries), on line SIZES_LINE, and the m
% values of c. Text after a line's numbers is a label ("3 = mDIM") and
% ignored. TEXT has its separators turned into blanks already. The entry
% lines start at the character BODY_START, on line BODY_LINE.
  line_ends = [find(text == 10), numel(text) + 1];
  line = 0;
  [m, line] = header_count(file, text, line_ends, line, 'the number of constraints');
  [nblocks, line] = header_count(file, text, line_ends, line, 'the number of blocks');

  [sizes, line] = next_numbers(file, text, line_ends, line);
  if numel(sizes) ~= nblocks
    reader_error(file, line, 'expected %d block sizes, found %d.', nblocks, numel(sizes));
  end
  bad = find(sizes == 0 | sizes ~= round(sizes), 1);
  if ~isempty(bad)
    reader_error(file, line, 'block size %g is not a nonzero integer.', sizes(bad));
  end
  % Rows of a block that no entry touches add nothing to the problem, and
  % an entry line touches at most two of them: more rows than the file has
  % bytes is a damaged size, refused before x (n^2 entries a block) is
  % allocated. A small file may still have 4096 rows (x of at most 16.8e6
  % entries).
  rows = sum(abs(sizes));
  if rows > max(4096, numel(text))
    reader_error(file, line, ['the blocks have %d rows in all (a diagonal block one per entry), more than a ' ...
                              'file of %d bytes can hold entries for (at most 4096, or one per byte).'], ...
                 rows, numel(text));
  end
  sizes_line = line;

  [rhs, line] = next_numbers(file, text, line_ends, line);
  if numel(rhs) ~= m
    reader_error(file, line, 'expected %d values of c, found %d.', m, numel(rhs));
  end
  rhs = rhs(:);
  body_start = line_ends(line) + 1;
  body_line = line + 1;
end

% A count line: one positive integer.
function [count, line] = header_count(file, text, line_ends, line, what)
  [numbers, line, content] = next_numbers(file, text, line_ends, line);
  if numel(numbers) ~= 1 || numbers < 1 || numbers ~= round(numbers)
    reader_error(file, line, 'expected %s, one positive integer, not "%s".', what, reader_shown(content));
  end
  count = numbers;
end

% The first line after LINE that is neither blank nor a comment: its
% numbers, its number and its text. The numbers are the leading tokens that
% start as a number does (a digit, sign or point, or Inf or NaN), each of
% which must be one; the rest of the line, or all from an "=" on, is a
% label.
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
  label = regexpi(content, '=|(?<!\S)(?![-+.\d]|[+-]?(inf|nan)(?!\S))\S', 'start', 'once');
  if isempty(label)
    label = numel(content) + 1;
  end
  numbers = reader_numbers(file, content(1:label - 1), line).';
end
