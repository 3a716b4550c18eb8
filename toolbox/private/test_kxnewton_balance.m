function t = test_kxnewton_balance(t)
  % The solver passes the counter back each iteration; with data far apart
  % and accurate measures the rule fires at every checkpoint up to 9947.
  X5 = magic(4); X10 = [1 2; 3 4]; X6 = eye(2); X7 = sparse([0 1]); X8 = {}; X9 = {0.5, sparse(1)};
  g1 = max(kxfrobenius(X5), kxfrobenius(X10));
  g2 = sqrt(2);
  nbal = 0;
  fired = [];
  scales_ok = true;
  for iter = 0:10200
    [nbal_new, s1, s2] = kxnewton_balance(nbal, iter, 0.1, 0.2, X5, X6, X7, X8, X9, X10);
    if nbal_new ~= nbal
      fired(end + 1) = iter;
      scales_ok = scales_ok && kx_same_bits(s1, g1) && kx_same_bits(s2, g2);
    else
      scales_ok = scales_ok && s1 == 1 && s2 == 1;
    end
    nbal = nbal_new;
  end
  t = kx_check(t, isequal(fired, 0:203:9947) && nbal == 50, ...
               'kxnewton_balance: fires at each checkpoint to 9947');
  t = kx_check(t, scales_ok, 'kxnewton_balance: scales are the group norms, else 1 and 1');

  % The documented example, its R = 4 twin, and the accuracy tests.
  [n, s1, s2] = kxnewton_balance(5, 203, 0.1, 0.2, 10, 1, 2, 0.5, 2, 3);
  t = kx_check(t, isequal([n s1 s2], [6 10 2]), 'kxnewton_balance: R = 5 fires');
  [n, s1, s2] = kxnewton_balance(5, 203, 0.1, 0.2, 8, 1, 2, 0.5, 2, 3);
  t = kx_check(t, isequal([n s1 s2], [5 1 1]), 'kxnewton_balance: R = 4 does not');
  [n, s1, s2] = kxnewton_balance(5, 203, 0.1, NaN, 10, 1, 2, 0.5, 2, 3);
  t = kx_check(t, isequal([n s1 s2], [6 10 2]), 'kxnewton_balance: acc2 NaN leaves acc1 to decide');
  [n, s1, s2] = kxnewton_balance(2.9, 203, NaN, 0.2, 10, 1, 2, 0.5, 2, 3);
  t = kx_check(t, isequal([n s1 s2], [2 1 1]), 'kxnewton_balance: acc1 NaN fails, counter truncated');
  [n, s1, s2] = kxnewton_balance(2147483647, 0, 0, 0, {3, sparse(4)}, 1, 1, 1, 1, 0);
  t = kx_check(t, isequal([n s1 s2], [2147483648 5 1]), 'kxnewton_balance: cell data, counter past 32 bits');

  t = kx_check_error(t, 'kxbalance: requires 10 input arguments.', 'kxnewton_balance', 3, ...
                     1, 2, 3, 4, 5, 6, 7, 8, 9);
  t = kx_check_error(t, 'kxbalance: requires 3 output argument.', 'kxnewton_balance', 2, ...
                     1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  t = kx_check_error(t, 'kxbalance: input 2 must be a non-empty real double array.', ...
                     'kxnewton_balance', 3, ...
                     1, [], 3, 4, 5, 6, 7, 8, 9, 10);
  t = kx_check_error(t, 'kxbalance: X7 must be a real double array or a cell array of them.', ...
                     'kxnewton_balance', 3, 1, 203, 3, 4, 5, 6, 'abc', 8, 9, 10);
  t = kx_check_error(t, 'kxbalance: X10 must be a real double array.', 'kxnewton_balance', 3, ...
                     1, 203, 3, 4, 5, 6, 7, 8, 9, {10});
  [n, s1, s2] = kxnewton_balance(1, 204, 3, 4, 5, 6, 'abc', 8, 9, {10});
  t = kx_check(t, isequal([n s1 s2], [1 1 1]), 'kxnewton_balance: data unread off checkpoints');
end
