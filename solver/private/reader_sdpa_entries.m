function entries = reader_sdpa_entries(file, body, first_line, m, sizes)
% READER_SDPA_ENTRIES  The entry lines "matno blkno i j value" of an SDPA
% sparse file, one row of ENTRIES each, parsed in one pass and checked:
% matno in 0..m, blkno in 1..numel(SIZES), i and j inside their block,
% i == j in a diagonal block (negative size), and some entry of a
% constraint matrix (matno >= 1). BODY is the text after the
% header, its first line is line FIRST_LINE of the file; an error names the
% first offending line, found only once the bulk checks failed.
  blank = isspace(body);
  starts = find(~blank & [true, blank(1:end - 1)]);
  line_of_char = first_line + cumsum(body == 10);
  token_line = line_of_char(starts);

  per_line = accumarray(token_line(:) - first_line + 1, 1);
  bad = find(per_line ~= 0 & per_line ~= 5, 1);
  if ~isempty(bad)
    reader_error(file, first_line + bad - 1, 'expected 5 numbers (matno blkno i j value), found %d.', per_line(bad));
  end

  values = reader_numbers(file, body, first_line);
  entries = reshape(values, 5, []).';
  entry_line = token_line(1:5:end);

  [matno, blk, i, j] = deal(entries(:, 1), entries(:, 2), entries(:, 3), entries(:, 4));
  % SDPA takes a constraint matrix without entries (Debian's sdpa solves
  % such a file), so only a file in which all are empty is surely cut short.
  if ~any(matno >= 1)
    reader_error(file, [], 'no constraint matrix (1..%d) has an entry: the file is cut short.', m);
  end
  ok_matno = whole(matno) & matno >= 0 & matno <= m;
  ok_blk = whole(blk) & blk >= 1 & blk <= numel(sizes);
  order = zeros(size(blk));
  order(ok_blk) = abs(sizes(blk(ok_blk)));
  diagonal = false(size(blk));
  diagonal(ok_blk) = sizes(blk(ok_blk)) < 0;
  ok_ij = whole(i) & whole(j) & i >= 1 & j >= 1 & i <= order & j <= order;
  bad = find(~(ok_matno & ok_blk & ok_ij & (~diagonal | i == j)), 1);
  if isempty(bad)
    return;
  end
  if ~ok_matno(bad)
    problem = sprintf('matrix number %g out of range 0..%d.', matno(bad), m);
  elseif ~ok_blk(bad)
    problem = sprintf('block %g out of range 1..%d.', blk(bad), numel(sizes));
  elseif ~ok_ij(bad)
    problem = sprintf('entry (%g, %g) outside block %d of order %d.', i(bad), j(bad), blk(bad), order(bad));
  else
    problem = sprintf('off-diagonal entry (%g, %g) in diagonal block %d.', i(bad), j(bad), blk(bad));
  end
  reader_error(file, entry_line(bad), '%s', problem);
end

function ok = whole(v)
  ok = v == round(v);
end
