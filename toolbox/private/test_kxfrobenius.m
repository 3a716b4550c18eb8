function t = test_kxfrobenius(t)
  t = kx_check(t, kxfrobenius([3 4]) == 5, 'kxfrobenius: dense [3 4]');
  t = kx_check(t, kxfrobenius(sparse([3 4])) == 5, 'kxfrobenius: sparse [3 4]');
  t = kx_check(t, kxfrobenius(zeros(0, 3)) == 0 && kxfrobenius(sparse(4, 0)) == 0, 'kxfrobenius: empty');
  t = kx_check(t, kxfrobenius(sparse(3, 3)) == 0, 'kxfrobenius: sparse with no stored value');
  t = kx_check(t, kxfrobenius(1e200) == Inf && kxfrobenius(1e-200) == 0, 'kxfrobenius: no scaling');
  t = kx_check(t, isnan(kxfrobenius([Inf NaN])), 'kxfrobenius: NaN');
  x = [0.1; 0.2; 0.3; 1e-3; 7];
  t = kx_check(t, kx_same_bits(kxfrobenius(x), sqrt(x(1)^2 + x(2)^2 + x(3)^2 + x(4)^2 + x(5)^2)), ...
               'kxfrobenius: squares summed in storage order');
  A = magic(5);
  t = kx_check(t, kx_same_bits(kxfrobenius(A), kxfrobenius(sparse(A))), 'kxfrobenius: dense and sparse agree');

  kxfrobenius([3 4]);
  t = kx_check(t, ans == 5, 'kxfrobenius: no output requested still answers');

  t = kx_check_error(t, 'kxfrobenius: requires at most 1 input arguments.', 'kxfrobenius', 1, 1, 2);
  t = kx_check_error(t, 'kxfrobenius: requires at most 1 output argument.', 'kxfrobenius', 2, 1);
  t = kx_check_error(t, 'kxfrobenius: requires 1 input argument.', 'kxfrobenius', 1);
  bad = {{1}, struct('a', 1), [1+2i 3], int32([3 4]), single([3 4]), 'ab', true};
  for k = 1:numel(bad)
    t = kx_check_error(t, 'kxfrobenius: A must be a real double array.', 'kxfrobenius', 1, bad{k});
  end
  A = [3 4];
  kxfrobenius(A);
  t = kx_check(t, isequal(A, [3 4]), 'kxfrobenius: input unchanged');
end
