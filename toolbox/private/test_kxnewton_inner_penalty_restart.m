function t = test_kxnewton_inner_penalty_restart(t)
  % Restarts in a row, each from the value the last one returned: raising
  % stops at the cap of the regime and level, lowering at half of it.
  sigma = 1;
  for k = 1:30
    sigma = kxnewton_inner_penalty_restart(sigma, 0.1, 0, [3 20 20]);
  end
  t = kx_check(t, sigma == 100, 'kxnewton_inner_penalty_restart: raised to the cap 100');
  sigma = kxnewton_inner_penalty_restart(sigma, 3, 0, [3 20 20]);
  t = kx_check(t, sigma == 50, 'kxnewton_inner_penalty_restart: lowered under the halved cap');

  % sigma, ratio, regime, level, expected
  cases = [100 3 0 12 5; 1000 0.1 0 0 200; 20000 1 -5 7 10000; 20000 3 -5 7 5000; ...
           0.0001 1 -1 7 0.001; 4 1 2 6 4; 1000 1 1 10 50; 1000 1 1 5 100; 1000 1 1 2 200; ...
           1000 1 2 5 50; 1000 2 0 0 200; 100 0.5 0 0 100; 1000 1 0 NaN 200; ...
           1000 1 1.5 0 50; 1000 1 1.5 6 10; 1000 1 NaN 0 50; Inf 1 0 12 10; -Inf 1 0 0 0.001];
  for k = 1:size(cases, 1)
    c = num2cell(cases(k, :));
    got = kxnewton_inner_penalty_restart(c{1:4});
    t = kx_check(t, kx_same_bits(got, c{5}), ...
                 sprintf('kxnewton_inner_penalty_restart(%g, %g, %g, %g) gave %g', c{1:4}, got));
  end
  t = kx_check(t, isnan(kxnewton_inner_penalty_restart(NaN, 3, 0, 0)), ...
               'kxnewton_inner_penalty_restart: NaN passes');

  t = kx_check_error(t, ' kxnewton_inner_penalty_restart: must have 4 input', ...
                     'kxnewton_inner_penalty_restart', 1, 1, 2, 3);
  t = kx_check_error(t, ' kxnewton_inner_penalty_restart: must have 1 output', ...
                     'kxnewton_inner_penalty_restart', 0, 1, 2, 3, 4);
  t = kx_check_error(t, 'kxnewton_inner_penalty_restart: input 4 must be a non-empty real double array.', ...
                     'kxnewton_inner_penalty_restart', 1, 1, 2, 3, zeros(1, 0));
  t = kx_check_error(t, 'kxnewton_inner_penalty_restart: input 3 must be a non-empty real double array.', ...
                     'kxnewton_inner_penalty_restart', 1, 1, 2, int8(3), 4);
end
