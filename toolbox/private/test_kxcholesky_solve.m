function t = test_kxcholesky_solve(t)
% kxcholesky_solve against the host's own solves with chol's factor, one
% column and several, to rounding; the strict lower triangle unread; its
% messages.
  rng(23);
  cases = {
    'order 1',             1, 1
    'one column',         50, 1
    'four columns',       50, 4
    'order above threads', 800, 2
  };
  for k = 1:size(cases, 1)
    [name, m, columns] = cases{k, :};
    B = randn(m, m + 5);
    M = B * B' + eye(m);
    R = chol(M);
    b = randn(m, columns);
    expected = R \ (R' \ b);
    X = kxcholesky_solve(R, b);
    t = kx_check(t, isequal(size(X), size(b)) && norm(X - expected, 'fro') <= 1e-10 * norm(expected, 'fro'), ...
                 ['kxcholesky_solve: ' name]);
  end
  stray = R + tril(NaN(size(R)), -1);
  t = kx_check(t, isequal(kxcholesky_solve(stray, b), X), 'kxcholesky_solve: reads the upper triangle alone');
  t = kx_check(t, isequal(size(kxcholesky_solve(zeros(0), zeros(0, 3))), [0 3]), 'kxcholesky_solve: order 0');

  t = kx_check_error(t, 'kxcholesky_solve: requires 2 input arguments.', 'kxcholesky_solve', 1, R);
  t = kx_check_error(t, 'kxcholesky_solve: R must be square.', 'kxcholesky_solve', 1, ones(2, 3), [1; 1]);
  t = kx_check_error(t, 'kxcholesky_solve: R must be a dense real double matrix.', 'kxcholesky_solve', 1, ...
                     sparse(R), b);
  t = kx_check_error(t, 'kxcholesky_solve: B must have as many rows as R.', 'kxcholesky_solve', 1, R, b(2:end, :));
end
