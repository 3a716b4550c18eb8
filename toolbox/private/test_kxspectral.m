function t = test_kxspectral(t)
  % Eigenpairs of a random symmetric matrix: residual, orthogonality, order.
  rng(3);
  n = 40;
  B = randn(n);
  A = B + B';
  [V, D, info] = kxspectral(A);
  w = diag(D);
  t = kx_check(t, info == 0, 'kxspectral: info 0');
  t = kx_check(t, issparse(D) && nzmax(D) == n && isequal(size(V), [n n]), 'kxspectral: shapes of V and D');
  t = kx_check(t, norm(A * V - V * D, 1) < 1e-12 * n * norm(A, 1), 'kxspectral: residual of the eigenpairs');
  t = kx_check(t, norm(V' * V - eye(n), 1) < 1e-12 * n, 'kxspectral: orthonormal eigenvectors');
  t = kx_check(t, all(diff(full(w)) >= 0), 'kxspectral: eigenvalues ascending');
  t = kx_check(t, norm(full(w) - eig(A)) < 1e-12 * norm(A, 1), 'kxspectral: eigenvalues match eig');

  % Two outputs or fewer: the value-only forms agree with one another and with the three-output form.
  [w2, info2] = kxspectral(A);
  w1 = kxspectral(A);
  kxspectral(A);
  t = kx_check(t, info2 == 0 && kx_same_bits(w1, w2) && kx_same_bits(ans, w2), 'kxspectral: value-only forms agree');
  t = kx_check(t, isequal(size(w1), [n 1]) && norm(w1 - full(w)) < 1e-12 * norm(A, 1), ...
               'kxspectral: values with and without vectors');

  % Only the upper triangle enters.
  stray = triu(A) + tril(randn(n), -1);
  [Vs, Ds, infos] = kxspectral(stray);
  t = kx_check(t, kx_same_bits(Vs, V) && kx_same_bits(Ds, D) && infos == 0 && kx_same_bits(kxspectral(stray), w1), ...
               'kxspectral: the lower triangle is ignored');

  [V, D, info] = kxspectral(-2.5);
  t = kx_check(t, V == 1 && issparse(D) && nzmax(D) == 1 && full(D) == -2.5 && info == 0, 'kxspectral: 1 by 1');
  [V, D, info] = kxspectral(diag([2 0 -1]));
  t = kx_check(t, nzmax(D) == 3 && isequal(full(diag(D)), [-1; 0; 2]), ...
               'kxspectral: a zero eigenvalue is stored');
  [V, D, info] = kxspectral(zeros(0));
  [w, winfo] = kxspectral(zeros(0));
  t = kx_check(t, isequal(size(V), [0 0]) && issparse(D) && isequal(size(D), [0 0]) && info == 0 && ...
               isequal(size(w), [0 1]) && winfo == 0, 'kxspectral: empty matrix');

  t = kx_check_error(t, 'kxspectral: requires at most 1 input argument.', 'kxspectral', 1, 1, 2);
  t = kx_check_error(t, 'kxspectral: requires at most 3 output argument.', 'kxspectral', 4, 1);
  t = kx_check_error(t, 'kxspectral: matrix must be square.', 'kxspectral', 3, ones(2, 3));
  t = kx_check_error(t, 'kxspectral: sparse matrix not allowed.', 'kxspectral', 3, speye(2));
  t = kx_check_error(t, 'kxspectral: requires 1 input argument.', 'kxspectral', 1);
  bad = {{1}, [1 1i; -1i 2], int32(eye(2)), single(eye(2)), ['ab'; 'cd'], true};
  for k = 1:numel(bad)
    t = kx_check_error(t, 'kxspectral: A must be a real double array.', 'kxspectral', 1, bad{k});
  end

  A = [2 1; 5 3];
  [V, D, info] = kxspectral(A);
  kxspectral(A);
  t = kx_check(t, isequal(A, [2 1; 5 3]), 'kxspectral: input unchanged');
end
