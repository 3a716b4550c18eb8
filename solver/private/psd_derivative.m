function [S, J, spent] = psd_derivative(V)
% PSD_DERIVATIVE  The projection S of the symmetric block V onto the psd
% cone and an element J of its generalized Jacobian there: from V = Q
% diag(d) Q' (PSD_EIGEN, the full spectrum),
%   J[H] = Q (Omega .* (Q' H Q)) Q'
% with Omega 1 between positive eigenvalues, 0 between the others, and
% d_i / (d_i - d_j) between a positive d_i and another d_j. J is kept on
% the side with fewer eigenpairs, the near side: its eigenvectors Q1, the
% others Q2, the weights nu = Omega's block between them, and whether the
% near side is the complement (the nonpositive eigenvalues: then J is the
% identity minus the same form). S is formed on the near side too.
  [Q, d, spent] = psd_eigen(V, 0);
  n = numel(d);
  count = sum(d > 0);
  J = struct('complement', count > n / 2, 'Q1', [], 'Q2', [], 'weights', []);
  % The eigenvalues ascend, so either side is a range of Q's columns, which
  % Octave keeps as a view of Q's memory where a mask would copy it.
  if J.complement
    near = 1:n - count;
    far = n - count + 1:n;
  else
    near = n - count + 1:n;
    far = 1:n - count;
  end
  Q1 = Q(:, near);
  Q2 = Q(:, far);
  % Columns: a block of order 1 has a scalar d, whose empty range is a row.
  d1 = reshape(d(near), [], 1);
  d2 = reshape(d(far), [], 1);
  B = Q1 .* reshape(sqrt(abs(d1)), 1, []);
  if J.complement
    S = V + B * B';
  else
    S = B * B';
  end
  J.Q1 = Q1;
  J.Q2 = Q2;
  J.weights = d1 ./ (d1 - reshape(d2, 1, []));
end
