function [A, b, c, K] = problem_data(A, b, c, K, label)
% PROBLEM_DATA  A conic problem's data checked against K and put in one
% form: A m-by-N sparse double (A may come N-by-m; b gives m and K gives N,
% and a square A is taken as it is), b and c dense double columns, K with
% exactly the fields f, l, q and s (CONE_SIZES). Errors name LABEL, the
% function the caller called ('kxsdp', 'kxsdp_write'), in their text and
% identifier.
  K = cone_sizes(K, label);
  N = K.f + K.l + sum(K.q) + sum(K.s .^ 2);
  data = {'A', A; 'b', b; 'c', c};
  for k = 1:3
    value = data{k, 2};
    if ~(isnumeric(value) || islogical(value)) || ~isreal(value)
      error([label ':data'], '%s: %s must be a real numeric array.', label, data{k, 1});
    end
    if ~all(isfinite(nonzeros(value)))
      error([label ':data'], '%s: %s holds NaN or Inf.', label, data{k, 1});
    end
  end
  if ~isvector(b) && ~isempty(b) || ~isvector(c) && ~isempty(c)
    error([label ':data'], '%s: b and c must be vectors.', label);
  end
  m = numel(b);
  if m == 0 || N == 0
    error([label ':data'], '%s: the problem is empty: it needs at least one constraint and one variable.', label);
  end
  if ~isequal(size(A), [m, N]) && isequal(size(A), [N, m])
    A = A';
  end
  if ~isequal(size(A), [m, N])
    fits = sprintf('%d-by-%d', m, N);
    if m ~= N
      fits = sprintf('%s (or %d-by-%d)', fits, N, m);
    end
    error([label ':sizes'], '%s: A is %d-by-%d, b has %s and K describes %s: A must be %s.', label, size(A, 1), ...
          size(A, 2), counted(m, 'entry', 'entries'), counted(N, 'variable', 'variables'), fits);
  end
  if numel(c) ~= N
    error([label ':sizes'], '%s: c has %s but K describes %s.', label, counted(numel(c), 'entry', 'entries'), ...
          counted(N, 'variable', 'variables'));
  end
  A = sparse(double(A));
  b = full(double(b(:)));
  c = full(double(c(:)));
end

% A count with its noun: '1 entry', '2 entries'.
function text = counted(n, one, many)
  if n == 1
    text = ['1 ' one];
  else
    text = sprintf('%d %s', n, many);
  end
end
