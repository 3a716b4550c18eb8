function t = test_kxnewton_split_penalty_adapt(t)
  % A second splitting phase as the Newton-type method runs it, each call
  % passing back what the last returned: the first iteration rescales sigma,
  % then every call votes for a larger sigma, so each boundary up to 500
  % raises it (25, 50, ..., 250, 300, ..., 500: 15 raises) and resets the
  % votes. The sample rule at 600 raises once more on low samples.
  samples = 0.5 * ones(20, 1);
  sigma = 10; up = 0; down = 0; expected = 10 / 5; ok = true;
  for iter = 1:600
    [sigma, up, down] = kxnewton_split_penalty_adapt(sigma, up, down, iter, 0.5, 12, samples, 2);
    if (iter < 250 && mod(iter, 25) == 0) || (iter >= 250 && iter <= 500 && mod(iter, 50) == 0) || iter == 600
      expected = expected * 1.25;
    end
    ok = ok && kx_same_bits(sigma, expected) && down == 0;
  end
  t = kx_check(t, ok, 'kxnewton_split_penalty_adapt: a phase of raises');
  t = kx_check(t, up == 100, 'kxnewton_split_penalty_adapt: the sample rule keeps the votes');
  t = kx_check(t, isequal(samples, 0.5 * ones(20, 1)), 'kxnewton_split_penalty_adapt: samples unchanged');

  % [sigma_in, raise_votes, lower_votes, iter, ratio_a, ratio_b, phase_no] -> [sigma, raise_votes, lower_votes]
  cases = [10 0 0 1 2 12 2, 2 0 1; 10 0 0 1 2 10 2, 10 / 3 0 1; 10 0 0 1 2 2 2, 10 0 1; ...
           10 0 0 1 2 0.4 2, 15 0 1; 10 0 0 1 2 12 1.9, 10 0 1; 10 0 0 1.5 2 12 2, 2 0 1; ...
           1 0 0 7 1 0.05 1, 1 0 1; 2 3 0 25 0.5 1 1, 2.5 0 0; 2 2 0 25 0.5 1 1, 2 3 0; ...
           2 5 5 50 0.5 1 1, 2 6 5; 2 6 5 50 0.5 1 1, 2.5 0 5; 9000 3 0 25 0.5 1 1, 10000 0 0; ...
           20000 3 0 0 0.5 1 1, 10000 0 0; 0.0005 0 3 500 2 1 1, 0.001 0 0; 2 3 0 275 0.5 1 1, 2 4 0];
  for k = 1:size(cases, 1)
    c = cases(k, :);
    [s, u, d] = kxnewton_split_penalty_adapt(c(1), c(2), c(3), c(4), c(5), c(6), [], c(7));
    t = kx_check(t, kx_same_bits([s u d], c(8:10)), sprintf('kxnewton_split_penalty_adapt: case %d', k));
  end

  x = [ones(12, 1); 4 * ones(12, 1)];
  [s, ~, ~] = kxnewton_split_penalty_adapt(9000, 0, 0, 600, 0.5, 1, x, 1);
  t = kx_check(t, kx_same_bits(s, 10000 / 1.26), 'kxnewton_split_penalty_adapt: capped raise, then lowering');
  [s, ~, ~] = kxnewton_split_penalty_adapt(2, 0, 0, 600, 0.5, 1, [0.5 * ones(1, 12), NaN(1, 12)], 1);
  t = kx_check(t, kx_same_bits(s, 2 * 1.25 / 1.25), 'kxnewton_split_penalty_adapt: NaN samples count high');

  t = kx_check_error(t, ' kxpenalty_adapt: must have 8 input', 'kxnewton_split_penalty_adapt', 3, ...
                     1, 0, 0, 3, 1, 1, []);
  t = kx_check_error(t, ' kxpenalty_adapt: must have 3 output', 'kxnewton_split_penalty_adapt', 2, ...
                     1, 0, 0, 3, 1, 1, [], 1);
  t = kx_check_error(t, 'kxpenalty_adapt: 7th input cannot be sparse.', 'kxnewton_split_penalty_adapt', 3, ...
                     1, 0, 0, 3, 1, 1, sparse([1 2]), 1);
  t = kx_check_error(t, 'kxpenalty_adapt: input 8 must be a non-empty real double array.', ...
                     'kxnewton_split_penalty_adapt', 3, 1, 0, 0, 3, 1, 1, [], int32(2));
  t = kx_check_error(t, 'kxpenalty_adapt: input 7 must be a real double array.', ...
                     'kxnewton_split_penalty_adapt', 3, 1, 0, 0, 3, 1, 1, single([1 2]), 1);
end
