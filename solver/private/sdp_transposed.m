function t = sdp_transposed(cones, positions)
% SDP_TRANSPOSED  The position in x of the transposed entry of each given
% position (a column): (i,j) of a semidefinite block gives (j,i);
% positions outside the blocks, and diagonals, give themselves.
  t = positions;
  in_blocks = positions >= cones.s_first;
  p = positions(in_blocks);
  [~, block] = histc(p, [cones.s_start, Inf]);
  first = reshape(cones.s_start(block), [], 1);
  n = reshape(cones.s(block), [], 1);
  offset = p - first;
  i = mod(offset, n);
  j = (offset - i) ./ n;
  t(in_blocks) = first + j + i .* n;
end
