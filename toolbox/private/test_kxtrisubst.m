function t = test_kxtrisubst(t)
  % The worked examples, bit for bit, with b dense and sparse.
  cases = {
    '2 by 2',                    [2 1; 0 4],              [2; 9],      [1; 2]
    '3 by 3',                    [4 2 1; 0 5 3; 0 0 2],   [8; 14; 15], [2; 2; 3.5]
    'last stored entry divides', [1 0 0; 0 1 0; 0 2 1],   [1; 1; 1],   [1; 0.5; 1]
    'n = 1',                     3,                       1,           1 / 3
    'empty column',              [2 0; 0 0],              [2; -1],     [1; -Inf]
    'empty first column',        [0 3; 0 4],              [-1; 1],     [-Inf; Inf]
    'no rows',                   zeros(0, 0),             zeros(0, 1), zeros(0, 1)
  };
  for k = 1:size(cases, 1)
    [name, R, b, expected] = cases{k, :};
    t = kx_check(t, kx_same_bits(kxtrisubst(sparse(R), b), expected), ['kxtrisubst: ' name]);
    t = kx_check(t, kx_same_bits(kxtrisubst(sparse(R), sparse(b)), expected), ['kxtrisubst: sparse b, ' name]);
  end
  y = kxtrisubst(sparse([2 0; 0 0]), [2; 0]);
  t = kx_check(t, y(1) == 1 && isnan(y(2)), 'kxtrisubst: empty column, zero right-hand side');

  % A random upper-triangular R against the substitution written out in Octave.
  rng(11);
  n = 60;
  R = triu(sprandn(n, n, 0.2)) + spdiags(1 + rand(n, 1), 0, n, n);
  b = randn(n, 2);
  y = kxtrisubst(R, b);
  t = kx_check(t, kx_same_bits(y, reference_substitution(R, b(:, 1))), 'kxtrisubst: random R bit for bit');
  t = kx_check(t, norm(R' * y - b(:, 1)) < 1e-10 * norm(b(:, 1)), 'kxtrisubst: solves R''y = b');
  t = kx_check(t, kx_same_bits(kxtrisubst(R, sparse(b)), y), 'kxtrisubst: sparse b with several columns');
  t = kx_check(t, kx_same_bits(kxtrisubst(R, b, 'ignored', {}), y), 'kxtrisubst: inputs beyond the second ignored');

  kxtrisubst(sparse([2 1; 0 4]), [2; 9]);
  t = kx_check(t, kx_same_bits(ans, [1; 2]), 'kxtrisubst: no output requested still answers');
  b = [2; 9];
  kxtrisubst(sparse([2 1; 0 4]), b);
  t = kx_check(t, isequal(b, [2; 9]), 'kxtrisubst: input unchanged');

  t = kx_check_error(t, 'kxtrisubst: requires 2 input arguments.', 'kxtrisubst', 1, sparse(1));
  t = kx_check_error(t, 'kxtrisubst: requires 1 output argument.', 'kxtrisubst', 2, sparse(1), 1);
  wide = sparse([1 0 0; 0 1 0]);
  t = kx_check_error(t, 'kxtrisubst: R and b do not match.', 'kxtrisubst', 1, wide, [1; 2]);
  t = kx_check_error(t, 'kxtrisubst: R should be square.', 'kxtrisubst', 1, wide, [1; 2; 3]);
  t = kx_check_error(t, 'kxtrisubst: R should be sparse.', 'kxtrisubst', 1, [2 1; 0 4], [1; 2]);
  t = kx_check_error(t, 'kxtrisubst: R not upper triangular.', 'kxtrisubst', 1, sparse([2 0; 1 4]), [1; 2]);

  % Inputs that are not real doubles, and sizes beyond 32 bits.
  bad = {{1; 2}, [1+2i; 3], int32([1; 2]), single([1; 2]), ['a'; 'b'], [true; false], sparse([true; false])};
  for k = 1:numel(bad)
    t = kx_check_error(t, 'kxtrisubst: b must be a real double array.', 'kxtrisubst', 1, speye(2), bad{k});
  end
  t = kx_check_error(t, 'kxtrisubst: R must be a real double array.', 'kxtrisubst', 1, sparse(eye(2) > 0), [1; 2]);
  t = kx_check_error(t, 'kxtrisubst: R must be a real double array.', 'kxtrisubst', 1, speye(2) * 1i, [1; 2]);
  t = kx_check_error(t, 'kxtrisubst: b has no column.', 'kxtrisubst', 1, speye(2), zeros(2, 0));
  t = kx_check_error(t, 'kxtrisubst: b must have fewer than 2^31 rows.', 'kxtrisubst', 1, speye(2), ...
                     sparse(2^31, 1));
end

function y = reference_substitution(R, b)
% Forward substitution with R', each column's products summed one at a time in storage order.
  n = size(R, 1);
  y = zeros(n, 1);
  for i = 1:n
    [rows, ~, values] = find(R(:, i));
    s = 0;
    for p = 1:numel(rows) - 1
      s = s + values(p) * y(rows(p));
    end
    y(i) = (b(i) - s) / values(end);
  end
end
