function t = test_kxspectral_range(t)
  rng(5);
  n = 12;
  B = randn(n);
  A = B + B';
  e = eig(A);
  tol = 1e-12 * norm(A, 1);

  % The binding: an illegal argument reaches the 64-bit routine, and a valid
  % call returns m and info exactly.
  t = kx_check_binding(t);
  [Z, w, m, info] = kxspectral_range(A, 2, 3, opts(3));
  t = kx_check(t, m == 2 && info == 0, 'kxspectral_range: index range 2..3 gives m 2, info 0');
  [Z, w, m, info] = kxspectral_range(A, 3, 3, opts(2));
  t = kx_check(t, info == -8 && m == 0, 'kxspectral_range: empty value interval gives info -8');
  % A NaN end leaves the interval empty too, on every linkage, though
  % LAPACK's own check cannot see it.
  bounds = [0 NaN; NaN 3; NaN NaN];
  for k = 1:size(bounds, 1)
    [Z, w, m, info] = kxspectral_range(A, bounds(k, 1), bounds(k, 2), opts(2));
    t = kx_check(t, info == -8 && m == 0 && isequal(Z, zeros(n)) && isequal(w, zeros(n, 1)), ...
                 sprintf('kxspectral_range: value interval (%g, %g] gives info -8', bounds(k, :)));
  end

  % Range codes: truncated toward zero; every value but 2 and 3 selects all.
  mid = @(k) (e(k) + e(k + 1)) / 2;
  cases = {
    1,   NaN,    NaN,    1:n
    0,   'lo',   {},     1:n
    4,   0,      0,      1:n
    -7,  1,      1,      1:n
    NaN, 3,      1,      1:n
    2,   mid(2), mid(5), 3:5
    2.7, mid(2), mid(5), 3:5
    2,   -Inf,   Inf,    1:n
    2,   -Inf,   mid(2), 1:2
    3,   4,      9,      4:9
    3.9, 1.9,    3.2,    1:3
  };
  for k = 1:size(cases, 1)
    [range, lo, hi, picked] = cases{k, :};
    [Z, w, m, info] = kxspectral_range(A, lo, hi, opts(range));
    found = numel(picked);
    ok = m == found && info == 0 && isequal(size(Z), [n n]) && isequal(size(w), [n 1]) && ...
         norm(w(1:found) - e(picked)) < tol && ...
         norm(A * Z(:, 1:found) - Z(:, 1:found) * diag(w(1:found)), 1) < tol * n && ...
         norm(Z(:, 1:found)' * Z(:, 1:found) - eye(found), 1) < 1e-12 * n;
    t = kx_check(t, ok, sprintf('kxspectral_range: range %g', range));
  end

  % Value interval (lo, hi]: an eigenvalue equal to lo is left out, one equal to hi is in.
  [Z, w, m] = kxspectral_range(diag([4 1 3 2]), 2, 3, opts(2));
  t = kx_check(t, m == 1 && abs(w(1) - 3) < 1e-14 && isequal(size(w), [4 1]), 'kxspectral_range: (lo, hi] half-open');
  [Z, w, m] = kxspectral_range(A, e(n) + 1, e(n) + 2, opts(2));
  t = kx_check(t, m == 0 && isequal(size(Z), [n n]), 'kxspectral_range: nothing selected, full shapes');

  % jobz 2: values only, Z all zeros; any other code, NaN included, gives vectors.
  [Z, w, m] = kxspectral_range(A, 0, 0, opts(1, 2.5));
  t = kx_check(t, isequal(Z, zeros(n)) && m == n && norm(w - e) < tol, 'kxspectral_range: jobz 2 leaves Z zero');
  Z = kxspectral_range(A, 0, 0, opts(1, NaN));
  t = kx_check(t, norm(Z' * Z - eye(n), 1) < 1e-12 * n, 'kxspectral_range: jobz NaN computes vectors');

  % Outputs as far as the caller has room; the solver runs in full.
  [Z4, w4] = kxspectral_range(A, 2, 5, opts(3));
  Z1 = kxspectral_range(A, 2, 5, opts(3));
  kxspectral_range(A, 2, 5, opts(3));
  t = kx_check(t, kx_same_bits(Z1, Z4) && kx_same_bits(ans, Z4), 'kxspectral_range: fewer outputs, same Z');

  % Only the upper triangle enters.
  stray = triu(A) + tril(randn(n), -1);
  [Zs, ws, ms, infos] = kxspectral_range(stray, 2, 5, opts(3));
  t = kx_check(t, kx_same_bits(Zs, Z4) && kx_same_bits(ws, w4) && ms == 4 && infos == 0, ...
               'kxspectral_range: the lower triangle is ignored');

  [Z, w, m, info] = kxspectral_range(-2.5, 0, 0, opts(1));
  t = kx_check(t, Z == 1 && w == -2.5 && m == 1 && info == 0, 'kxspectral_range: 1 by 1');
  [Z, w, m, info] = kxspectral_range(zeros(0), 1, 1, opts(3));
  t = kx_check(t, isequal(size(Z), [0 0]) && isequal(size(w), [0 1]) && m == 0 && info == 0, ...
               'kxspectral_range: empty matrix');

  o = opts(1);
  t = kx_check_error(t, 'kxspectral_select: requires at most 4 input arguments.', 'kxspectral_range', 1, ...
                     A, 1, 2, o, 5);
  t = kx_check_error(t, 'kxspectral_select: requires at most 4 output argument.', 'kxspectral_range', 5, A, 1, 2, o);
  t = kx_check_error(t, 'kxspectral_select: matrix must be square.', 'kxspectral_range', 1, ones(2, 3), 1, 2, 'x');
  t = kx_check_error(t, 'kxspectral_select: sparse matrix not allowed.', 'kxspectral_range', 1, speye(2), 1, 2, 'x');
  t = kx_check_error(t, 'kxspectral_select: requires 4 input arguments.', 'kxspectral_range', 1, A, 1, 2);
  t = kx_check_error(t, 'kxspectral_select: requires 4 input arguments.', 'kxspectral_range', 1);
  t = kx_check_error(t, 'kxspectral_select: A must be a real double array.', 'kxspectral_range', 1, ...
                     single(A), 1, 2, o);
  t = kx_check_error(t, 'kxspectral_select: opts must be a non-empty structure.', 'kxspectral_range', 1, A, 1, 2, 1);
  t = kx_check_error(t, 'kxspectral_select: opts must be a non-empty structure.', 'kxspectral_range', 1, ...
                     A, 1, 2, struct('abstol', {}));
  t = kx_check_error(t, 'kxspectral_select: opts.range is missing.', 'kxspectral_range', 1, ...
                     A, 1, 2, struct('abstol', 0, 'jobz', 1));
  t = kx_check_error(t, 'kxspectral_select: opts.jobz must be a non-empty real double array.', ...
                     'kxspectral_range', 1, A, 1, 2, struct('abstol', 0, 'jobz', 'V', 'range', 1));
  t = kx_check_error(t, 'kxspectral_select: lo must be a non-empty real double array.', 'kxspectral_range', 1, ...
                     A, int8(1), 2, opts(3));
  t = kx_check_error(t, 'kxspectral_select: hi must be a non-empty real double array.', 'kxspectral_range', 1, ...
                     A, 1, [], opts(2));
  t = kx_check_error(t, 'kxspectral_select: A must not contain NaN or Inf.', 'kxspectral_range', 1, ...
                     [1 NaN; 0 1], 1, 2, opts(3));

  A = [2 1; 5 3];
  [Z, w] = kxspectral_range(A, 0, 0, opts(1));
  t = kx_check(t, isequal(A, [2 1; 5 3]), 'kxspectral_range: input unchanged');
end

function o = opts(range, jobz)
  if nargin < 2
    jobz = 1;
  end
  o = struct('abstol', 0, 'jobz', jobz, 'range', range);
end
