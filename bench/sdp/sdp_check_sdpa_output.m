function [x, y] = sdp_check_sdpa_output(file, problem_file)
% SDP_CHECK_SDPA_OUTPUT  The solution in SDPA's result FILE of the SDPA
% sparse PROBLEM_FILE, in the convention of KXSDP_READ's form of that file
% (SDP_CHECK): SDPA's primal is that form's dual, so y = -xVec, and x is
% SDPA's dual matrix Y (yMat), its blocks laid out as KXSDP_READ lays out
% x. SDPA prints the blocks in file order, each as nested braces, a
% diagonal block as one row, a matrix row by row; the bench's parameter
% file has it print xVec and yMat to 17 digits and skip xMat. An error with
% the identifier sdp_check:solution where the file lacks either part.
  [~, sizes, first] = sdp_sdpa_blocks(problem_file);
  fid = fopen(file, 'r');
  if fid < 0
    error('sdp_check:solution', 'no result file');
  end
  closer = onCleanup(@() fclose(fid));
  y = -braced_numbers(fid, 'xVec');
  values = braced_numbers(fid, 'yMat');
  lengths = abs(sizes);
  lengths(sizes > 0) = lengths(sizes > 0) .^ 2;
  if any(isnan(sizes)) || numel(values) ~= sum(lengths)
    error('sdp_check:solution', 'yMat has %d numbers for blocks of %d', numel(values), sum(lengths));
  end
  % A matrix printed row by row is its columns in turn, as Y is symmetric.
  x = zeros(sum(lengths), 1);
  starts = cumsum([1 lengths(1:end - 1)]);
  for k = 1:numel(sizes)
    x(first(k):first(k) + lengths(k) - 1) = values(starts(k):starts(k) + lengths(k) - 1);
  end
end

% The numbers of the braces that follow the line "NAME =", read on to
% where they close, as a column.
function values = braced_numbers(fid, name)
  line = fgetl(fid);
  while ischar(line) && isempty(regexp(line, ['^' name '\s*='], 'once'))
    line = fgetl(fid);
  end
  values = {};
  depth = 0;
  while ischar(line)
    line = fgetl(fid);
    if ~ischar(line) || (depth == 0 && ~any(line == '{'))
      break;
    end
    depth = depth + sum(line == '{') - sum(line == '}');
    values{end + 1} = sscanf(strrep(strrep(strrep(line, '{', ' '), '}', ' '), ',', ' '), '%f');
    if depth == 0
      values = vertcat(values{:});
      return;
    end
  end
  error('sdp_check:solution', 'no %s in the result file', name);
end
