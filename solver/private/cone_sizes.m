function K = cone_sizes(K, label)
% CONE_SIZES  K with exactly the fields f, l, q and s: f and l counts,
% q and s rows of positive sizes ([] for none). Absent or empty fields,
% zero counts and zero sizes mean none (a 0 in K.q or K.s is no cone and
% takes no entry of x); any other nonempty field is an error. Errors name
% LABEL ('kxsdp' unless given), the function the caller called.
  if nargin < 2
    label = 'kxsdp';
  end
  if ~isstruct(K) || numel(K) ~= 1
    error([label ':K'], '%s: K must be a struct with the fields f, l, q and s.', label);
  end
  known = {'f', 'l', 'q', 's'};
  names = fieldnames(K);
  for k = 1:numel(names)
    if ~any(strcmp(names{k}, known)) && ~isempty(K.(names{k})) && any(K.(names{k})(:) ~= 0)
      error([label ':K'], '%s: K.%s is not supported; K may have the fields f (free), l (nonnegative), q and s.', ...
            label, names{k});
    end
  end
  sizes = struct('f', 0, 'l', 0, 'q', [], 's', []);
  for k = 1:numel(known)
    name = known{k};
    if ~isfield(K, name) || isempty(K.(name)) || isequal(K.(name), 0)
      continue;
    end
    value = K.(name);
    if ~isnumeric(value) || ~isreal(value) || ~isvector(value) || any(~isfinite(value)) || ...
       any(value ~= round(value))
      error([label ':K'], '%s: K.%s must hold whole numbers.', label, name);
    end
    value = full(double(value(:)'));
    if any(strcmp(name, {'f', 'l'}))
      if ~isscalar(value) || value < 0
        error([label ':K'], '%s: K.%s must be a count, one number not below 0.', label, name);
      end
    elseif any(value < 0)
      error([label ':K'], '%s: K.%s must hold sizes, none negative (a 0 is no cone).', label, name);
    else
      value = value(value > 0);
    end
    if ~isempty(value)
      sizes.(name) = value;
    end
  end
  K = sizes;
end
