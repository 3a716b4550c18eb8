function [A, b, c, K, sign] = writer_problem(P)
% WRITER_PROBLEM  The problem struct P in one form for the writers, checked:
% A m-by-N sparse double, b and c dense double columns, K with the fields f
% and l (counts, 0 for none) and q and s (rows, [] for none), and the
% objective sign (+1 when P has none). As in kxsdp, absent, empty or zero
% fields of K mean none, and A may come N-by-m.
  if ~isstruct(P) || numel(P) ~= 1 || ~all(isfield(P, {'A', 'b', 'c', 'K'}))
    error('kxsdp_write:problem', 'kxsdp_write: P must be a problem struct with the fields A, b, c and K.');
  end
  data = {'A', P.A; 'b', P.b; 'c', P.c};
  for k = 1:size(data, 1)
    value = data{k, 2};
    if ~(isnumeric(value) || islogical(value)) || ~isreal(value)
      error('kxsdp_write:problem', 'kxsdp_write: %s must be a real numeric array.', data{k, 1});
    end
    if ~all(isfinite(nonzeros(value)))
      error('kxsdp_write:problem', 'kxsdp_write: %s holds NaN or Inf.', data{k, 1});
    end
  end
  K = cone_sizes(P.K);
  N = K.f + K.l + sum(K.q) + sum(K.s .^ 2);
  [b, c] = deal(full(double(P.b(:))), full(double(P.c(:))));
  m = numel(b);
  A = P.A;
  if size(A, 1) ~= m && isequal(size(A), [N, m])
    A = A.';
  end
  if m == 0 || N == 0
    error('kxsdp_write:problem', 'kxsdp_write: the problem is empty: it needs at least one constraint and one variable.');
  end
  if ~isequal(size(A), [m, N]) || numel(c) ~= N
    error('kxsdp_write:problem', 'kxsdp_write: A is %d-by-%d and c has %d entries, but b has %d and K describes %d variables.', ...
          size(A, 1), size(A, 2), numel(c), m, N);
  end
  A = sparse(double(A));
  sign = 1;
  if isfield(P, 'objective_sign')
    sign = P.objective_sign;
    if ~isequal(sign, 1) && ~isequal(sign, -1)
      error('kxsdp_write:problem', 'kxsdp_write: P.objective_sign must be 1 or -1.');
    end
  end
end

% K's four fields checked: f and l counts, q and s rows of sizes of at least 1.
function K = cone_sizes(given)
  if ~isstruct(given) || numel(given) ~= 1
    error('kxsdp_write:problem', 'kxsdp_write: K must be a struct with the fields f, l, q and s.');
  end
  K = struct('f', 0, 'l', 0, 'q', [], 's', []);
  names = fieldnames(given);
  for k = 1:numel(names)
    value = given.(names{k});
    if isempty(value) || isequal(value, 0)
      continue;
    end
    if ~isfield(K, names{k})
      error('kxsdp_write:problem', 'kxsdp_write: K.%s is not supported; K may have the fields f, l, q and s.', names{k});
    end
    if ~isnumeric(value) || ~isreal(value) || ~isvector(value) || any(~isfinite(value)) || any(value ~= round(value))
      error('kxsdp_write:problem', 'kxsdp_write: K.%s must hold whole numbers.', names{k});
    end
    value = full(double(value(:).'));
    if any(strcmp(names{k}, {'f', 'l'})) && (~isscalar(value) || value < 0)
      error('kxsdp_write:problem', 'kxsdp_write: K.%s must be a count, one number not below 0.', names{k});
    end
    if any(strcmp(names{k}, {'q', 's'})) && any(value < 1)
      error('kxsdp_write:problem', 'kxsdp_write: K.%s must hold sizes of at least 1.', names{k});
    end
    K.(names{k}) = value;
  end
end
