function t = test_kxpsd_jacobian(t)
% kxpsd_jacobian against the Jacobian's formula written out in the host's
% language, on eigendecompositions of random symmetric matrices with few
% and many eigenvalues on the positive side, near and far; to rounding,
% since BLAS sums in its own order. Then its messages.
  rng(21);
  cases = {
    'few positive, near',  40,  3, 0
    'few positive, far',   40,  3, 1
    'half positive',       31, 15, 0
    'many positive, far',  25, 22, 1
    'order 1',              1,  1, 0
    'order above threads', 600, 40, 0
  };
  for k = 1:size(cases, 1)
    [name, n, positive, far] = cases{k, :};
    [H, Q1, Q2, W] = random_sides(n, positive);
    expected = formula(H, Q1, Q2, W);
    if far
      expected = H - expected;
    end
    JH = kxpsd_jacobian(H, Q1, Q2, W, far);
    t = kx_check(t, norm(JH - expected, 'fro') <= 1e-13 * max(1, norm(expected, 'fro')) && isequal(JH, JH'), ...
                 ['kxpsd_jacobian: ' name]);
  end
  % The upper triangle alone is read.
  [H, Q1, Q2, W] = random_sides(6, 2);
  stray = H;
  stray(logical(tril(ones(6), -1))) = NaN;
  t = kx_check(t, isequal(kxpsd_jacobian(stray, Q1, Q2, W, 1), kxpsd_jacobian(H, Q1, Q2, W, 1)), ...
               'kxpsd_jacobian: reads the upper triangle alone');

  t = kx_check_error(t, 'kxpsd_jacobian: requires 5 input arguments.', 'kxpsd_jacobian', 1, H, Q1, Q2, W);
  t = kx_check_error(t, 'kxpsd_jacobian: H must be square.', 'kxpsd_jacobian', 1, ones(2, 3), Q1, Q2, W, 0);
  t = kx_check_error(t, 'kxpsd_jacobian: Q2 must have as many rows as H.', 'kxpsd_jacobian', 1, H, Q1, ...
                     Q2(1:5, :), W, 0);
  t = kx_check_error(t, 'kxpsd_jacobian: W must have a row per column of Q1 and a column per column of Q2.', ...
                     'kxpsd_jacobian', 1, H, Q1, Q2, W', 0);
  t = kx_check_error(t, 'kxpsd_jacobian: far must be a non-empty real double array.', 'kxpsd_jacobian', 1, ...
                     H, Q1, Q2, W, true);
end

% A random symmetric H, and the near side of the Jacobian at a random
% symmetric matrix with `positive` positive eigenvalues.
function [H, Q1, Q2, W] = random_sides(n, positive)
  H = randn(n);
  H = H + H';
  [Q, ~] = qr(randn(n));
  d = [rand(positive, 1) + 0.1; -rand(n - positive, 1)];
  Q1 = Q(:, 1:positive);
  Q2 = Q(:, positive + 1:end);
  W = d(1:positive) ./ (d(1:positive) - reshape(d(positive + 1:end), 1, []));
end

function JH = formula(H, Q1, Q2, W)
  cross = Q1 * (W .* (Q1' * H * Q2)) * Q2';
  JH = Q1 * (Q1' * H * Q1) * Q1' + cross + cross';
end
