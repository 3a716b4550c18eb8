function t = psd_transposed(cones, positions)
% PSD_TRANSPOSED  The position in x of the transposed entry of each given
% position (a column): (i,j) of a semidefinite block gives (j,i);
% positions outside the blocks, and diagonals, give themselves.
  t = positions;
  blocks = numel(cones.starts) - numel(cones.s) + 1:numel(cones.starts);
  if isempty(blocks)
    return;
  end
  s_start = cones.starts(blocks);
  in_blocks = positions >= s_start(1);
  p = positions(in_blocks);
  [~, block] = histc(p, [s_start, Inf]);
  first = reshape(s_start(block), [], 1);
  n = reshape(cones.s(block), [], 1);
  offset = p - first;
  i = mod(offset, n);
  j = (offset - i) ./ n;
  t(in_blocks) = first + j + i .* n;
end
