function P = reader_sedumi_mat(file)
% READER_SEDUMI_MAT  Reads a problem in SeDuMi's form (min c'x s.t. A x = b,
% x in K) from a MAT-file, plain or gzip-compressed: the variables A
% (m-by-N, or N-by-m as SeDuMi allows) or At (N-by-m), b, c and K. b and c
% come back as dense columns, A as m-by-N sparse; K gets all four fields
% f, l, q, s ([] when absent; q and s as rows) and keeps any other nonempty
% field for kxsdp to judge. objective_sign is +1, or the variable of that
% name where kxsdp_write saved one.
  S = reader_load_mat(file);
  names = {'A (or At)', 'b', 'c', 'K'};
  missing = ~isfield(S, names);
  missing(1) = ~isfield(S, 'A') && ~isfield(S, 'At');
  if any(missing)
    reader_error(file, [], 'missing %s (a SeDuMi problem holds the variables A or At, b, c and K).', ...
                 strjoin(names(missing), ', '));
  end
  if isfield(S, 'A')
    [A, name] = deal(S.A, 'A');
  else
    [A, name] = deal(S.At, 'At');
  end
  data = {name, A; 'b', S.b; 'c', S.c};
  for k = 1:size(data, 1)
    if ~isnumeric(data{k, 2}) || ~isreal(data{k, 2})
      reader_error(file, [], '%s is not a real numeric array.', data{k, 1});
    end
  end
  % A sparse c or At declares its length at no cost in the file.
  reader_check_memory(file, [], numel(S.c), numel(S.b), nnz(A));
  if strcmp(name, 'At')
    A = A.';
  end
  b = full(double(S.b(:)));
  c = full(double(S.c(:)));
  [m, N] = deal(numel(b), numel(c));
  if size(A, 1) ~= m && isequal(size(A), [N, m])
    A = A.';
  end
  if ~isequal(size(A), [m, N])
    reader_error(file, [], '%s is %d-by-%d, but b has %d entries and c %d.', name, size(A, 1), size(A, 2), m, N);
  end
  if ~isstruct(S.K) || numel(S.K) ~= 1
    reader_error(file, [], 'K is not a structure.');
  end
  sign = 1;
  if isfield(S, 'objective_sign')
    if ~isequal(S.objective_sign, 1) && ~isequal(S.objective_sign, -1)
      reader_error(file, [], 'objective_sign is not 1 or -1.');
    end
    sign = double(S.objective_sign);
  end
  P = struct('A', sparse(double(A)), 'b', b, 'c', c, 'K', cone_fields(S.K), 'objective_sign', sign, ...
             'format', 'sedumi', 'file', file);
end

% K with f, l, q and s first ([] when absent or empty, q and s as rows),
% then every other field that is not empty.
function K = cone_fields(given)
  K = struct('f', [], 'l', [], 'q', [], 's', []);
  names = fieldnames(given);
  for k = 1:numel(names)
    value = given.(names{k});
    if isempty(value)
      continue;
    end
    if any(strcmp(names{k}, {'q', 's'}))
      value = value(:).';
    end
    K.(names{k}) = value;
  end
end
