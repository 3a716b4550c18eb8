function V = psd_newton_block(J, rows, H, n)
% PSD_NEWTON_BLOCK  <A_i, J[A_j]> for the n-by-n matrices A_j in H's columns
% (sparse, the constraints that reach one block: PSD_CONSTRAINTS), which
% sit at the given rows of their group's matrix, from the near side of the
% group's Jacobian J (eigenvectors Q1, the others Q2, weights nu;
% PSD_DERIVATIVE):
%   <A_i, J[A_j]> = <Y_i, Omega .* Y_j>,  Y_j = Q1' A_j [Q1, Q2],
% Omega = [1, 2 nu] (the far side's form is A A' minus the near one's).
% Matrices of different blocks of a group do not meet: J keeps each block
% to itself, and only the eigenvectors that reach the block's rows count.
% R holds, for each row c of the Y_j, their c-th rows side by side as an
% n-by-t matrix: two products, no transposition of the n-by-n-by-t array.
  t = size(H, 2);
  near = any(J.Q1(rows, :), 1);
  far = any(J.Q2(rows, :), 1);
  Q1 = J.Q1(rows, near);
  r = size(Q1, 2);
  V = zeros(t);
  if r > 0
    M = reshape(H, n, n * t).' * Q1;
    R = [Q1, J.Q2(rows, far)]' * reshape(M, n, t * r);
    Omega = [ones(r), 2 * J.weights(near, far)];
    for c = 1:r
      Rc = R(:, (c - 1) * t + (1:t));
      V = V + Rc' * (Omega(c, :)' .* Rc);
    end
  end
  if J.complement
    V = H' * H - V;
  end
end
