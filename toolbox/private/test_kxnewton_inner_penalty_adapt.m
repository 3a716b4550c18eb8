function t = test_kxnewton_inner_penalty_adapt(t)
  % Twenty inner iterations as the Newton solver runs them, each call passing
  % back what the last returned: B clearly above A raises sigma by 1.5625 at
  % every fifth iteration, up to the cap 1000; every call counts A/B < 2.
  sigma = 300; low = 0; high = 0; expected = 300; ok = true;
  for iter = 1:20
    [sigma, low, high] = kxnewton_inner_penalty_adapt(sigma, low, high, iter, 1, 2.01, 1);
    if mod(iter, 5) == 0
      expected = min(expected * 1.5625, 1000);
    end
    ok = ok && kx_same_bits(sigma, expected);
  end
  t = kx_check(t, ok && sigma == 1000, 'kxnewton_inner_penalty_adapt: raised to the cap');
  t = kx_check(t, low == 20 && high == 0, 'kxnewton_inner_penalty_adapt: counted every call');

  % [sigma_in, iter, measure_a, measure_b, reference] -> [sigma, low_ratio_count, high_ratio_count] from 0, 0
  cases = [1 5 1 2 1, 1.25 1 0; 1 5 1 1.3 1, 1 1 0; 1 5 0.5 1.5 1, 1.5625 1 0; ...
           1 5 3 1 1, 0.8 0 1; 1 5 3 1 2, 0.8 0 1; 1 5 3 1 3, 1 0 1; 1 7 1 2.01 1, 1 1 0; ...
           1 0 1 2.01 1, 1.5625 1 0; 1 -5 1 2.01 1, 1.5625 1 0; 1 9.9 1 2.01 1, 1 1 0; ...
           900 5 1 2 1, 1000 1 0; 0.001 5 3 1 1, 0.001 0 1; 1 7 2 1 1, 1 0 1; 1 7 1.9 1 1, 1 1 0; ...
           1 7 1 0 1, 1 0 1; 900 5 -1 -0.7 -10, 800 1 0];
  for k = 1:size(cases, 1)
    c = cases(k, :);
    [s, lo, hi] = kxnewton_inner_penalty_adapt(c(1), 0, 0, c(2), c(3), c(4), c(5));
    t = kx_check(t, kx_same_bits([s lo hi], c(6:8)), sprintf('kxnewton_inner_penalty_adapt: case %d', k));
  end
  reference = [1 3; 3 3];
  [s, ~, ~] = kxnewton_inner_penalty_adapt(1, 0, 0, 5, 0.5, 1.5, reference);
  t = kx_check(t, s == 1.5625 && isequal(reference, [1 3; 3 3]), ...
               'kxnewton_inner_penalty_adapt: the first element of the reference');

  t = kx_check_error(t, ' kxnewton_inner_penalty_adapt: must have 7 input', 'kxnewton_inner_penalty_adapt', 3, ...
                     1, 0, 0, 5, 1, 2);
  t = kx_check_error(t, ' kxnewton_inner_penalty_adapt: must have 3 output', 'kxnewton_inner_penalty_adapt', 2, ...
                     1, 0, 0, 5, 1, 2, 1);
  t = kx_check_error(t, 'kxnewton_inner_penalty_adapt: input 7 must be a non-empty real double array.', ...
                     'kxnewton_inner_penalty_adapt', 3, 1, 0, 0, 5, 1, 2, []);
  t = kx_check_error(t, 'kxnewton_inner_penalty_adapt: input 1 must be a non-empty real double array.', ...
                     'kxnewton_inner_penalty_adapt', 3, 1 + 2i, 0, 0, 5, 1, 2, 1);
end
