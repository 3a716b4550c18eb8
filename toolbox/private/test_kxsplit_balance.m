function t = test_kxsplit_balance(t)
  % The solver starts at stage 1, passes the counter back and rescales its
  % data by the scales returned. Stage 1 fires at the first iteration past 20
  % with acc1 below 0.05, stage 2 at the first past 60 with acc1 below 0.01;
  % after that only a checkpoint with the groups more than 1.2 apart fires.
  X = {magic(4), eye(3), sparse([1 2 0]), {[1 2], 3}, [], [5 6; 7 8]};
  nbal = 1;
  fired = [];
  for iter = 1:1000
    if iter == 300
      X{1} = 10 * X{1};
    end
    [nbal_new, s1, s2] = kxsplit_balance(nbal, iter, 1 / iter, -1 / iter, X{:});
    if nbal_new ~= nbal
      fired(end + 1) = iter;
      X{1} = X{1} / s1; X{6} = X{6} / s1;
      X{2} = X{2} / s2; X{3} = X{3} / s2; X{5} = X{5} / s2;
      X{4} = {X{4}{1} / s2, X{4}{2} / s2};
    end
    nbal = nbal_new;
  end
  t = kx_check(t, isequal(fired, [21 101 406]) && nbal == 4, ...
               'kxsplit_balance: stages 1, 2, then a checkpoint');

  [n, s1, s2] = kxsplit_balance(1, 21, 0.04, -0.19, 3, 3, 3, 3, 3, 3);
  t = kx_check(t, isequal([n s1 s2], [2 3 3]), 'kxsplit_balance: stage 1 fires with equal groups');
  [n, s1, s2] = kxsplit_balance(1, 20.9, 0.04, -0.19, 3, 3, 3, 3, 3, 3);
  t = kx_check(t, isequal([n s1 s2], [1 1 1]), 'kxsplit_balance: iter 20.9 is 20');
  [n, s1, s2] = kxsplit_balance(3, 203, 0, 0, 6, 5, 1, 1, 1, 1);
  t = kx_check(t, isequal([n s1 s2], [3 1 1]), 'kxsplit_balance: 6/5 is not above 1.2');
  [n, s1, s2] = kxsplit_balance(3, 20097, 0, 0, 0, 5, 1, 1, 1, 0);
  t = kx_check(t, isequal([n s1 s2], [4 0 5]), 'kxsplit_balance: infinite ratio at 20097, scale 0');
  [n, s1, s2] = kxsplit_balance(-4, 203, 0, 0, 13, 10, 1, 1, 1, 1);
  t = kx_check(t, isequal([n s1 s2], [-4 1 1]), 'kxsplit_balance: negative stage never fires');
  [n, s1, s2] = kxsplit_balance(1, 21, 0, 0, [], {}, [], sparse(2, 0), {}, []);
  t = kx_check(t, isequal([n s1 s2], [2 0 0]), 'kxsplit_balance: empty data give zero scales');

  t = kx_check_error(t, 'kxbalance: requires 10 input arguments.', 'kxsplit_balance', 3, ...
                     1, 2, 3, 4, 5, 6, 7, 8, 9);
  t = kx_check_error(t, 'kxbalance: requires 3 output argument.', 'kxsplit_balance', 2, ...
                     1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  t = kx_check_error(t, 'kxbalance: X5 must be a real double array or a cell array of them.', ...
                     'kxsplit_balance', 3, 1, 21, 0, 0, {{1}}, 6, 7, 8, 9, 10);
  [n, s1, s2] = kxsplit_balance(1, 20, 0, 0, {{1}}, 6, 7, 8, 9, 10);
  t = kx_check(t, isequal([n s1 s2], [1 1 1]), 'kxsplit_balance: data unread when stage 1 does not fire');
end
