function r = bench_read_pairs(file)
% BENCH_READ_PAIRS  The struct that BENCH_WRITE_PAIRS wrote to FILE: a value
% that reads whole as numbers is a row of doubles, any other is text.
  r = struct();
  lines = regexp(fileread(file), '[^\n]+', 'match');
  for k = 1:numel(lines)
    parts = regexp(lines{k}, '^(\w+)\s*(.*)$', 'tokens', 'once');
    if isempty(parts)
      continue;
    end
    [numbers, ~, ~, next] = sscanf(parts{2}, '%f');
    if ~isempty(numbers) && next > numel(parts{2})
      r.(parts{1}) = numbers';
    else
      r.(parts{1}) = strtrim(parts{2});
    end
  end
end
