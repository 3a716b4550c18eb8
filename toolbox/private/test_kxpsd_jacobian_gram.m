function t = test_kxpsd_jacobian_gram(t)
% kxpsd_jacobian_gram against <A_i, J[A_j]> with J applied by
% kxpsd_jacobian, on sparse symmetric A_j and the Jacobian at random
% symmetric matrices; to rounding. Then its messages.
  rng(22);
  cases = {
    'few near',     30,  8,  2
    'half near',    12, 20,  6
    'one matrix',    9,  1,  4
    'order 1',       1,  3,  1
  };
  for k = 1:size(cases, 1)
    [name, n, count, r] = cases{k, :};
    [Q, ~] = qr(randn(n));
    d = [rand(r, 1) + 0.1; -rand(n - r, 1)];
    Q1 = Q(:, 1:r);
    Q2 = Q(:, r + 1:end);
    W = d(1:r) ./ (d(1:r) - reshape(d(r + 1:end), 1, []));
    A = cell(count, 1);
    for j = 1:count
      B = sprandn(n, n, 0.3);
      A{j} = B + B';
    end
    expected = zeros(count);
    for j = 1:count
      JA = kxpsd_jacobian(full(A{j}), Q1, Q2, W, 0);
      for i = 1:count
        expected(i, j) = sum(sum(A{i} .* JA));
      end
    end
    V = kxpsd_jacobian_gram(full(vertcat(A{:}) * Q1), Q1, Q2, W);
    t = kx_check(t, norm(V - expected, 'fro') <= 1e-13 * max(1, norm(expected, 'fro')) && isequal(V, V'), ...
                 ['kxpsd_jacobian_gram: ' name]);
  end

  M = [0.6; 0; 0.8; 0.6];
  t = kx_check_error(t, 'kxpsd_jacobian_gram: requires 4 input arguments.', 'kxpsd_jacobian_gram', 1, M, [0.6; 0.8]);
  t = kx_check_error(t, 'kxpsd_jacobian_gram: M must have a whole multiple of Q1''s rows and as many columns as Q1.', ...
                     'kxpsd_jacobian_gram', 1, M(1:3), [0.6; 0.8], [-0.8; 0.6], 0.5);
  t = kx_check_error(t, 'kxpsd_jacobian_gram: W must hold finite nonnegative weights.', 'kxpsd_jacobian_gram', 1, ...
                     M, [0.6; 0.8], [-0.8; 0.6], -0.5);
end
