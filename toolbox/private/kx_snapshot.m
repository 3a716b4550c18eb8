function s = kx_snapshot(x)
% KX_SNAPSHOT  Everything X holds (class, size, storage, every byte), copied
% into fresh arrays, so a later snapshot tells whether X was changed even by
% a plug-in writing into memory it shares with other variables.
  if iscell(x)
    s = {'cell', size(x), cellfun(@kx_snapshot, x, 'UniformOutput', false)};
  elseif isstruct(x)
    s = {'struct', size(x), fieldnames(x), cellfun(@kx_snapshot, struct2cell(x(:)), 'UniformOutput', false)};
  elseif isa(x, 'function_handle')
    s = {'function_handle', func2str(x)};
  elseif issparse(x)
    [i, j, v] = find(x);
    s = {class(x), size(x), 'sparse', i, j, bytes_of(real(v)), bytes_of(imag(v))};
  else
    s = {class(x), size(x), isreal(x), bytes_of(real(x)), bytes_of(imag(x))};
  end
end

function b = bytes_of(a)
  if islogical(a)
    b = uint8(a(:));
  elseif ischar(a)
    b = uint16(a(:));
  else
    b = typecast(full(a(:)), 'uint8');
  end
end
