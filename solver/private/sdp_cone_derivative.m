function [P, D, jacobian, clock] = sdp_cone_derivative(cones, W, clock)
% SDP_CONE_DERIVATIVE  P, the projection of W onto K, D = P - W (the
% projection of -W onto the dual cone: zero on the free part), and an
% element of the generalized Jacobian of the projection at W, for
% SDP_JACOBIAN_APPLY:
%   free part       the identity;
%   linear part     a 0/1 diagonal (1 where W > 0);
%   second-order    per cone (t, u): the identity inside, 0 inside the
%                   polar cone, else 1/2 [1, e'; e, (1 + a) I - a e e'] with
%                   e = u / norm(u) and a = t / norm(u);
%   semidefinite    from W = Q diag(d) Q', H -> Q (Omega .* (Q' H Q)) Q'
%                   with Omega 1 between positive eigenvalues, 0 between
%                   the others, d_i / (d_i - d_j) between a positive d_i and
%                   another d_j; kept on the side with fewer eigenvalues
%                   (the other is I minus the same form).
% Every block takes one full eigendecomposition (kxspectral); the groups of
% small blocks are those of the projection (SDP_BLOCK_GROUPS).
  P = W;
  linear = cones.f + (1:cones.l);
  P(linear) = max(W(linear), 0);
  jacobian.linear = double(W(linear) > 0);
  jacobian.cone = [];
  if ~isempty(cones.q)
    second_order = cones.q_first:cones.s_first - 1;
    jacobian.cone = second_order_jacobian(cones, W(second_order));
    started = tic;
    P(second_order) = kxlorentz(cones.q, W(second_order));
    clock = sdp_clock(clock, 'kxlorentz', toc(started));
  end
  jacobian.blocks = cell(1, numel(cones.groups));
  for k = 1:numel(cones.groups)
    group = cones.groups(k);
    V = sdp_group_block(group, W);
    started = tic;
    [Q, eigenvalues, status] = kxspectral(V);
    clock = sdp_clock(clock, 'kxspectral', toc(started));
    if status ~= 0
      error('kxsdp: the eigensolver failed (LAPACK info %d).', status);
    end
    [S, jacobian.blocks{k}] = semidefinite_part(V, Q, full(diag(eigenvalues)));
    P = sdp_group_store(group, P, S);
  end
  D = P - W;
end

% The cones' data for the Jacobian; the projection itself is kxlorentz's.
function cone = second_order_jacobian(cones, W)
  sizes = cones.q(:);
  owner = reshape(repelem(1:numel(sizes), sizes), [], 1);
  heads = cones.q_start(:) - cones.q_first + 1;
  tails = W;
  tails(heads) = 0;
  radius = sqrt(accumarray(owner, tails .^ 2));
  t = W(heads);
  inside = radius <= t;
  polar = ~inside & radius <= -t;
  between = ~inside & ~polar;
  direction = tails ./ max(radius(owner), realmin);
  cone = struct('owner', owner, 'heads', heads, 'inside', inside, 'between', between, ...
                'direction', direction, 'slope', t ./ max(radius, realmin));
end

% The projection S of a block V with eigenpairs (Q, d), formed on the side
% with fewer eigenpairs, and its Jacobian's form there.
function [S, block] = semidefinite_part(V, Q, d)
  n = numel(d);
  positive = d > 0;
  count = sum(positive);
  block = struct('complement', count > n / 2, 'Q1', [], 'Q2', [], 'weights', []);
  if block.complement
    near = ~positive;
  else
    near = positive;
  end
  Q1 = Q(:, near);
  Q2 = Q(:, ~near);
  d1 = d(near);
  d2 = d(~near);
  B = Q1 .* reshape(sqrt(abs(d1)), 1, []);
  if block.complement
    S = V + B * B';
  else
    S = B * B';
  end
  block.Q1 = Q1;
  block.Q2 = Q2;
  block.weights = d1 ./ (d1 - reshape(d2, 1, []));
end
