function ok = kx_same_bits(a, b)
% KX_SAME_BITS  True when A and B have the same size and the same bits
% (tells +0 from -0; a NaN matches the same NaN).
  ok = isequal(size(a), size(b)) && ...
       isequal(typecast(full(double(a(:))), 'uint64'), typecast(full(double(b(:))), 'uint64'));
end
