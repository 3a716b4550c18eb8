function [x, y] = sdp_check_sparse_solution(file, problem_file, solver)
% SDP_CHECK_SPARSE_SOLUTION  The solution that CSDP or DSDP (SOLVER 'csdp'
% or 'dsdp') wrote to FILE for the SDPA sparse PROBLEM_FILE, in the
% convention of KXSDP_READ's form of that file (SDP_CHECK). Both write the
% line of their y, which is SDPA's x (so y = -it), then the entries of
% their slack (matrix 1) and of their X (matrix 2, SDPA's dual matrix Y
% and the form's x) as SDPA entry lines "matrix block i j value", one
% triangle. DSDP files its diagonal block under the last block number and
% keeps only the semidefinite blocks before that number (when the diagonal
% block is not the last, the last semidefinite block is missing), and may
% add a block beyond them for a variable it fixed. An error with the
% identifier sdp_check:solution where the file lacks a part.
  [m, sizes, first] = sdp_sdpa_blocks(problem_file);
  fid = fopen(file, 'r');
  if fid < 0
    error('sdp_check:solution', 'no solution file');
  end
  closer = onCleanup(@() fclose(fid));
  line = fgetl(fid);
  y = [];
  if ischar(line)
    y = -sscanf(line, '%f');
  end
  entries = fscanf(fid, '%f', [5 Inf]);
  if any(isnan(sizes)) || numel(y) ~= m
    error('sdp_check:solution', 'the y line has %d numbers for %g constraints', numel(y), m);
  end
  entries = entries(:, entries(1, :) == 2);
  blocks = entries(2, :);
  if strcmp(solver, 'dsdp')
    [blocks, missing] = dsdp_blocks(blocks, sizes);
    if ~isempty(missing)
      error('sdp_check:solution', 'DSDP saved no block %d (diagonal block first)', missing);
    end
  end
  lengths = abs(sizes);
  lengths(sizes > 0) = lengths(sizes > 0) .^ 2;
  x = zeros(sum(lengths), 1);
  for k = 1:numel(sizes)
    mine = entries(:, blocks == k);
    [i, j, v] = deal(mine(3, :), mine(4, :), mine(5, :));
    n = abs(sizes(k));
    if any(i < 1 | j < 1 | i > n | j > n) || (sizes(k) < 0 && any(i ~= j))
      error('sdp_check:solution', 'an entry of block %d lies outside it', k);
    end
    if sizes(k) < 0
      x(first(k) + i - 1) = v;
    else
      x(first(k) + (j - 1) * n + i - 1) = v;
      x(first(k) + (i - 1) * n + j - 1) = v;
    end
  end
end

% The file's block of each of DSDP's BLOCKS (0 for one beyond the file's),
% and the block that DSDP left out, if any.
function [blocks, missing] = dsdp_blocks(blocks, sizes)
  count = numel(sizes);
  diagonal = find(sizes < 0);
  missing = [];
  blocks(blocks > count) = 0;
  if ~isempty(diagonal)
    blocks(blocks == count) = diagonal;
    if diagonal ~= count
      missing = count;
    end
  end
end
