function t = test_kxnewton_split_penalty_restart(t)
  % Restarts in a row, each from the value the last one returned: the factor
  % staircase walks sigma down to 0.001 and up to 500, never past them.
  sigma = 1;
  down = zeros(1, 6);
  for k = 1:6
    sigma = kxnewton_split_penalty_restart(sigma, 10);
    down(k) = sigma;
  end
  steps = 0.2 * [1, 0.2, 0.2 * 0.2, 0.2 * (0.2 * 0.2)];
  t = kx_check(t, kx_same_bits(down, [steps, 0.001, 0.001]), ...
               'kxnewton_split_penalty_restart: lowered to the floor');
  for k = 1:20
    sigma = kxnewton_split_penalty_restart(sigma, 0.1);
  end
  t = kx_check(t, sigma == 500, 'kxnewton_split_penalty_restart: raised to the cap');

  cases = [1 5 0.5; 1 2 1; 1 0.2 1.5; 1 0.5 1; 1 3 0.5; 1 0.3 1.5; ...
           300 0.1 500; 0.004 6 0.001; 2500 5.5 500; 0 1 0.001; -3 0.1 0.001; 7 NaN 7; Inf 1 500];
  for k = 1:size(cases, 1)
    got = kxnewton_split_penalty_restart(cases(k, 1), cases(k, 2));
    t = kx_check(t, kx_same_bits(got, cases(k, 3)), ...
                 sprintf('kxnewton_split_penalty_restart(%g, %g) gave %g', cases(k, 1), cases(k, 2), got));
  end
  t = kx_check(t, isnan(kxnewton_split_penalty_restart(NaN, 1)), ...
               'kxnewton_split_penalty_restart: NaN passes');

  t = kx_check_error(t, ' kxnewton_penalty_restart: must have 2 input', ...
                     'kxnewton_split_penalty_restart', 1, 1, 2, 3);
  t = kx_check_error(t, ' kxnewton_penalty_restart: must have 1 output', ...
                     'kxnewton_split_penalty_restart', 0, 1, 2);
  t = kx_check_error(t, 'kxnewton_penalty_restart: input 1 must be a non-empty real double array.', ...
                     'kxnewton_split_penalty_restart', 1, [], 2);
  t = kx_check_error(t, 'kxnewton_penalty_restart: input 2 must be a non-empty real double array.', ...
                     'kxnewton_split_penalty_restart', 1, 1, single(2));
end
