function problem = problem_form(A, b, c, K, tuning)
% PROBLEM_FORM  Checks kxsdp's data against K and puts it in one form: A
% m-by-N sparse (and its transpose At), b m-by-1 and c N-by-1 dense, K with
% the fields f, l, q, s (CONE_SIZES), and the cone layer (CONE_LAYOUT).
% Semidefinite blocks of c and of every row of A are replaced by their
% symmetric parts, which changes no inner product with a symmetric x.
  K = cone_sizes(K);
  cones = cone_layout(K, tuning);
  N = cones.N;
  data = {'A', A; 'b', b; 'c', c};
  for k = 1:3
    value = data{k, 2};
    if ~(isnumeric(value) || islogical(value)) || ~isreal(value)
      error('kxsdp:data', 'kxsdp: %s must be a real numeric array.', data{k, 1});
    end
    if ~all(isfinite(nonzeros(value)))
      error('kxsdp:data', 'kxsdp: %s holds NaN or Inf.', data{k, 1});
    end
  end
  if ~isvector(b) && ~isempty(b) || ~isvector(c) && ~isempty(c)
    error('kxsdp:data', 'kxsdp: b and c must be vectors.');
  end
  m = numel(b);
  if m == 0 || N == 0
    error('kxsdp:data', 'kxsdp: the problem is empty: it needs at least one constraint and one variable.');
  end
  % b gives the rows (constraints) and K the columns (variables); a square
  % A is taken as it is.
  if ~isequal(size(A), [m, N]) && isequal(size(A), [N, m])
    A = A';
  end
  if ~isequal(size(A), [m, N])
    fits = sprintf('%d-by-%d', m, N);
    if m ~= N
      fits = sprintf('%s (or %d-by-%d)', fits, N, m);
    end
    error('kxsdp:sizes', 'kxsdp: A is %d-by-%d, b has %s and K describes %s: A must be %s.', size(A, 1), ...
          size(A, 2), counted(m, 'entry', 'entries'), counted(N, 'variable', 'variables'), fits);
  end
  if numel(c) ~= N
    error('kxsdp:sizes', 'kxsdp: c has %s but K describes %s.', counted(numel(c), 'entry', 'entries'), ...
          counted(N, 'variable', 'variables'));
  end
  At = sparse(double(A'));
  c = full(double(c(:)));
  [At, c] = symmetric_blocks(At, c, cones);
  problem = struct('A', At', 'At', At, 'b', full(double(b(:))), 'c', c, 'K', K, 'cones', cones, 'm', m, 'N', N);
end

% A count with its noun: '1 entry', '2 entries'.
function text = counted(n, one, many)
  if n == 1
    text = ['1 ' one];
  else
    text = sprintf('%d %s', n, many);
  end
end

% Each entry of a semidefinite block, in c and in every row of A (the rows
% of At), replaced by its mean with the transposed entry: a symmetric X
% sees only the symmetric part of the data, so data written with one
% triangle or unsymmetric means the same problem.
function [At, c] = symmetric_blocks(At, c, cones)
  if isempty(cones.s)
    return;
  end
  [rows, cols, values] = find(At);
  [rows, cols, values] = deal(rows(:), cols(:), values(:));
  At = (At + sparse(psd_transposed(cones, rows), cols, values, size(At, 1), size(At, 2))) / 2;
  [rows, ~, values] = find(c);
  [rows, values] = deal(rows(:), values(:));
  c = (c + full(sparse(psd_transposed(cones, rows), 1, values, numel(c), 1))) / 2;
end
