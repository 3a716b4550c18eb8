function t = test_kxschur_block(t)
% kxschur_block against trace(A_i*P*A_j*Q) summed naively, on symmetric
% A_i of every density (filling the block, on a few of its rows, one or
% two entries, none), P ~= Q and P = Q, each way forced and as the module
% chooses; to rounding, V exactly symmetric. Then its messages.
  rng(23);
  cases = {
    'mixed',      9, [1, 1, 0.3, 0.3, 0.05, 0.05, 0.05, 0]
    'all sparse', 12, 0.02 * ones(1, 10)
    'order 1',    1, [1, 0, 1]
  };
  for k = 1:size(cases, 1)
    [name, n, density] = cases{k, :};
    count = numel(density);
    A = sparse(n * n, count);
    for j = 1:count
      B = sprandn(n, n, density(j));
      A(:, j) = reshape(B + B', [], 1);
    end
    P = positive_definite(n);
    for Q = {positive_definite(n), []}
      right = Q{1};
      if isempty(right)
        right = P;
      end
      expected = zeros(count);
      for i = 1:count
        for j = 1:count
          expected(i, j) = trace(reshape(A(:, i), n, n) * P * reshape(A(:, j), n, n) * right);
        end
      end
      for formed = {[], zeros(count, 1), ones(count, 1), mod(1:count, 2)}
        V = kxschur_block(A, P, Q{1}, formed{1});
        t = kx_check(t, norm(V - expected, 'fro') <= 1e-13 * max(1, norm(expected, 'fro')) && isequal(V, V'), ...
                     sprintf('kxschur_block: %s (Q given: %d, formed: %s)', name, ~isempty(Q{1}), mat2str(formed{1})));
      end
    end
  end

  I = sparse([1; 0; 0; 1]);
  t = kx_check_error(t, 'kxschur_block: requires 2 to 4 input arguments.', 'kxschur_block', 1, I);
  t = kx_check_error(t, 'kxschur_block: A must be a sparse real double matrix.', 'kxschur_block', 1, full(I), eye(2));
  t = kx_check_error(t, 'kxschur_block: A must have a row per entry of P: n^2 rows for P of order n.', ...
                     'kxschur_block', 1, I, eye(3));
  t = kx_check_error(t, 'kxschur_block: formed must be empty or have an element per column of A.', ...
                     'kxschur_block', 1, I, eye(2), [], [1 1]);
end

function P = positive_definite(n)
  B = randn(n);
  P = B * B' + n * eye(n);
end
