function V = sdp_newton_matrix(cones, touch, jacobian, At)
% SDP_NEWTON_MATRIX  A J A' as a dense m-by-m matrix, for J the element of
% the generalized Jacobian from SDP_CONE_DERIVATIVE and At = A': the
% operator SDP_JACOBIAN_APPLY applies, formed cone by cone so that a
% Cholesky factor can take the place of the conjugate gradients.
%   free and linear   At' diag(j) At, j the 0/1 diagonal (1 if free);
%   second-order      the same with J's diagonal on the tail rows, plus,
%                     per cone whose J is not 0 or I, with h its head row
%                     of At and u = At_tail' e:
%                     ((h + u)(h + u)' - (1 + a) u u') / 2;
%   semidefinite      block by block over the columns of At that touch the
%                     block (TOUCH, from SDP_BLOCK_TOUCH; SEMIDEFINITE_PART).
  plain = 1:cones.f + cones.l;
  weights = [ones(cones.f, 1); jacobian.linear(:)];
  V = full(At(plain, :)' * diagonal(weights) * At(plain, :));
  if ~isempty(jacobian.cone)
    V = V + second_order_part(jacobian.cone, At(cones.q_first:cones.s_first - 1, :));
  end
  for block = touch
    columns = block.columns;
    V(columns, columns) = V(columns, columns) + ...
        semidefinite_part(jacobian.blocks{block.group}, block.rows, block.entries, block.order);
  end
  V = (V + V') / 2;
end

function V = second_order_part(cone, At)
  between = cone.between(cone.owner);
  tail_weight = double(cone.inside(cone.owner));
  tail_weight(between) = (1 + cone.slope(cone.owner(between))) / 2;
  tail_weight(cone.heads(cone.between)) = 0;
  V = At' * diagonal(tail_weight) * At;
  rows = find(between);
  rows = rows(~ismember(rows, cone.heads));
  cones_between = find(cone.between);
  column = zeros(numel(cone.inside), 1);
  column(cones_between) = 1:numel(cones_between);
  E = sparse(rows, column(cone.owner(rows)), cone.direction(rows), size(At, 1), numel(cones_between));
  U = At' * E;
  h = At(cone.heads(cones_between), :)';
  V = full(V + ((h + U) * (h + U)' - U * diagonal(1 + cone.slope(cones_between)) * U') / 2);
end

function D = diagonal(v)
  D = spdiags(v(:), 0, numel(v), numel(v));
end

% <A_i, J[A_j]> for the n-by-n matrices A_j in H's columns (sparse),
% which sit at the given rows of their group's matrix, from its near side
% (eigenvectors Q1, the others Q2, weights nu; SDP_CONE_DERIVATIVE):
%   <A_i, J[A_j]> = <Y_i, Omega .* Y_j>,  Y_j = Q1' A_j [Q1, Q2],
% Omega = [1, 2 nu] (the far side's form is A A' minus the near one's).
% Matrices of different blocks of a group do not meet: J keeps each block
% to itself, and only the eigenvectors that reach the block's rows count.
% R holds, for each row c of the Y_j, their c-th rows side by
% side as an n-by-t matrix: two products, no transposition of the
% n-by-n-by-t array.
function V = semidefinite_part(block, rows, H, n)
  t = size(H, 2);
  near = any(block.Q1(rows, :), 1);
  far = any(block.Q2(rows, :), 1);
  Q1 = block.Q1(rows, near);
  r = size(Q1, 2);
  V = zeros(t);
  if r > 0
    M = reshape(H, n, n * t).' * Q1;
    R = [Q1, block.Q2(rows, far)]' * reshape(M, n, t * r);
    Omega = [ones(r), 2 * block.weights(near, far)];
    for c = 1:r
      Rc = R(:, (c - 1) * t + (1:t));
      V = V + Rc' * (Omega(c, :)' .* Rc);
    end
  end
  if block.complement
    V = H' * H - V;
  end
end
