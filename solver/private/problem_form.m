function problem = problem_form(A, b, c, K, tuning)
% PROBLEM_FORM  Checks kxsdp's data against K and puts it in one form: A
% m-by-N sparse (and its transpose At), b m-by-1 and c N-by-1 dense, K with
% the fields f, l, q, s (CONE_SIZES), and the cone layer (CONE_LAYOUT).
% Semidefinite blocks must be symmetric in c and in every row of A up to
% rounding (tuning.symmetry_tol); they are then made exactly symmetric,
% which changes no inner product with a symmetric x.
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
  [At, c] = symmetric_blocks(At, c, cones, tuning.symmetry_tol);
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

% The rows of At (the entries of x) in semidefinite blocks, each replaced by
% the average with its transposed entry, after a check that they agree.
function [At, c] = symmetric_blocks(At, c, cones, tol)
  if isempty(cones.s)
    return;
  end
  [rows, cols, values] = find(At);
  [rows, cols, values] = deal(rows(:), cols(:), values(:));
  At_T = sparse(psd_transposed(cones, rows), cols, values, size(At, 1), size(At, 2));
  [rows, ~, values] = find(c);
  [rows, values] = deal(rows(:), values(:));
  c_T = full(sparse(psd_transposed(cones, rows), 1, values, numel(c), 1));
  check_symmetric(At - At_T, abs(At), 'row %d of A', tol);
  check_symmetric(sparse(c - c_T), sparse(abs(c)), 'c', tol);
  At = (At + At_T) / 2;
  c = (c + c_T) / 2;
end

% Differences above a relative tol are asymmetry, not rounding.
function check_symmetric(difference, magnitude, what, tol)
  [rows, cols, values] = find(difference);
  if isempty(values)
    return;
  end
  [worst, at] = max(abs(values));
  largest = full(max(magnitude(:, cols(at))));
  if worst > tol * largest
    error('kxsdp:asymmetric', ['kxsdp: %s is not symmetric in its semidefinite blocks: entries (i,j) and (j,i) ' ...
                               'differ by up to %.3g, against a largest entry of %.3g (at position %d of x).'], ...
          sprintf(what, cols(at)), worst, largest, rows(at));
  end
end
