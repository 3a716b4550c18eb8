function [m, sizes, first] = sdp_sdpa_blocks(file)
% SDP_SDPA_BLOCKS  The header of an SDPA sparse file: m (the number of
% constraints) and the block SIZES in file order (negative for a diagonal
% block), from its first lines after comments ('"' or '*'); NaN for a file
% that has no such lines (the solvers will say what they make of it).
% FIRST(k) is where block k starts in x as KXSDP_READ lays it out: the
% diagonal blocks first, then the others (n^2 entries each), each group in
% file order.
  [m, sizes, first] = deal(NaN);
  fid = fopen(file, 'r');
  if fid < 0
    return;
  end
  header = {};
  while numel(header) < 3
    line = fgetl(fid);
    if ~ischar(line)
      break;
    end
    if isempty(regexp(line, '^\s*["*]', 'once')) && ~isempty(strtrim(line))
      header{end + 1} = line;
    end
  end
  fclose(fid);
  if numel(header) == 3
    m = [sscanf(header{1}, '%d', 1) NaN];
    m = m(1);
    sizes = sscanf(regexprep(header{3}, '[,(){}]', ' '), '%d')';
  end
  diagonal = sizes < 0;
  lengths = abs(sizes);
  lengths(~diagonal) = lengths(~diagonal) .^ 2;
  ends = zeros(size(sizes));
  ends(diagonal) = cumsum(lengths(diagonal));
  ends(~diagonal) = sum(lengths(diagonal)) + cumsum(lengths(~diagonal));
  first = ends - lengths + 1;
end
