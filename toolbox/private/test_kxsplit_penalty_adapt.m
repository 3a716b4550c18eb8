function t = test_kxsplit_penalty_adapt(t)
  % Thirty iterations as the splitting method runs them, each call passing
  % back what the last returned: every call votes for a larger sigma, so each
  % boundary (3, 6, ..., 27, then 30) finds three votes and raises sigma.
  sigma = 1; up = 0; down = 0; expected = 1; ok = true;
  for iter = 1:30
    [sigma, up, down] = kxsplit_penalty_adapt(sigma, up, down, iter, 0.5, 1, []);
    if mod(iter, 3) == 0
      expected = expected * 1.25;
      ok = ok && up == 0;
    end
    ok = ok && kx_same_bits(sigma, expected) && down == 0;
  end
  t = kx_check(t, ok, 'kxsplit_penalty_adapt: a run of raises');

  % Votes for a smaller sigma walk it down to the floor 0.0001 and hold it there.
  sigma = 0.001; up = 0; down = 0;
  for iter = 1:60
    [sigma, up, down] = kxsplit_penalty_adapt(sigma, up, down, iter, 2, 1, []);
  end
  t = kx_check(t, sigma == 0.0001 && down == 0, 'kxsplit_penalty_adapt: held at the floor');

  % [sigma_in, raise_votes, lower_votes, iter, ratio_a, ratio_b] -> [sigma, raise_votes, lower_votes]
  cases = [2 1 0 3 0.5 1, 2.5 0 0; 2 0 0 3 0.5 1, 2 1 0; 2 1 2 6 0.5 1, 2 2 2; ...
           1 3 2 7 0.95 1, 1 3 3; 1 3 2 7 0.89 1, 1 4 2; 2 1 0 120 0.5 1, 2 2 0; ...
           2 1 0 125 0.5 1, 2.5 0 0; 2 1 0 2500 0.5 1, 2.5 0 0; 2 1 0 2550 0.5 1, 2 2 0; ...
           900000 1 0 3 0.5 1, 1000000 0 0; 20000 1 0 3 0.5 1, 25000 0 0; 0.0001 0 1 3 2 1, 0.0001 0 0];
  for k = 1:size(cases, 1)
    c = cases(k, :);
    [s, u, d] = kxsplit_penalty_adapt(c(1), c(2), c(3), c(4), c(5), c(6), []);
    t = kx_check(t, kx_same_bits([s u d], c(7:9)), sprintf('kxsplit_penalty_adapt: case %d', k));
  end

  % The sample rule after iteration 2500; the samples are only read.
  x = [ones(12, 1); 4 * ones(12, 1)];
  [s, u, d] = kxsplit_penalty_adapt(2, 0, 0, 2600, 0.5, 1, x);
  t = kx_check(t, kx_same_bits([s u d], [2 * 1.26 / 1.26, 1, 0]), 'kxsplit_penalty_adapt: raise, then lowering');
  t = kx_check(t, isequal(x, [ones(12, 1); 4 * ones(12, 1)]), 'kxsplit_penalty_adapt: samples unchanged');
  [s, u, d] = kxsplit_penalty_adapt(2, 0, 0, 2600, 0.5, 1, 0.5 * ones(1, 20));
  t = kx_check(t, kx_same_bits([s u d], [2.5 1 0]), 'kxsplit_penalty_adapt: a row of samples');
  [s, u, d] = kxsplit_penalty_adapt(2, 0, 0, 2600, 0.5, 1, zeros(0, 20));
  t = kx_check(t, kx_same_bits([s u d], [2 1 0]), 'kxsplit_penalty_adapt: no samples');

  t = kx_check_error(t, ' kxpenalty_adapt: must have 7 input', 'kxsplit_penalty_adapt', 3, 1, 0, 0, 3, 1, 1, [], 2);
  t = kx_check_error(t, ' kxpenalty_adapt: must have 3 output', 'kxsplit_penalty_adapt', 1, 1, 0, 0, 3, 1, 1, []);
  t = kx_check_error(t, 'kxpenalty_adapt: 7th input cannot be sparse.', 'kxsplit_penalty_adapt', 3, ...
                     1, 0, 0, 3, 1, 1, sparse([1 2]));
  t = kx_check_error(t, 'kxpenalty_adapt: input 4 must be a non-empty real double array.', ...
                     'kxsplit_penalty_adapt', 3, 1, 0, 0, [], 1, 1, []);
  t = kx_check_error(t, 'kxpenalty_adapt: input 7 must be a real double array.', ...
                     'kxsplit_penalty_adapt', 3, 1, 0, 0, 3, 1, 1, {1});
end
