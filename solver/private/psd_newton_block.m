function [V, spent] = psd_newton_block(J, block)
% PSD_NEWTON_BLOCK  <A_i, J[A_j]> for the n-by-n matrices A_j of the
% constraints that reach one block (PSD_CONSTRAINTS: its rows in its group's
% matrix, its entries and their products' layout), from the near side of
% the group's Jacobian J (eigenvectors Q1, the others Q2, weights nu;
% PSD_DERIVATIVE):
%   <A_i, J[A_j]> = <Y_i, Omega .* Y_j>,  Y_j = Q1' A_j [Q1, Q2],
% Omega = [1, 2 nu] (the far side's form is A A' minus the near one's).
% Matrices of different blocks of a group do not meet: J keeps each block
% to itself, and only the eigenvectors that reach the block's rows count.
% The products A_j Q1, stacked, are one sparse product with the block's
% entries laid out once per solve (stacked); kxpsd_jacobian_gram forms the
% sum as one symmetric rank-k update. spent: the time in the module
% (INSTRUMENTS_RECORD).
  rows = block.rows;
  near = any(J.Q1(rows, :), 1);
  far = any(J.Q2(rows, :), 1);
  Q1 = J.Q1(rows, near);
  % full: a block of order 1 makes Q1 a scalar, and the product sparse.
  M = full(block.stacked * Q1);
  started = tic;
  V = kxpsd_jacobian_gram(M, Q1, J.Q2(rows, far), J.weights(near, far));
  spent = instruments_record('kxpsd_jacobian_gram', toc(started));
  if J.complement
    V = block.entries' * block.entries - V;
  end
end
