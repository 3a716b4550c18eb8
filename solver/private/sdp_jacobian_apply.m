function out = sdp_jacobian_apply(cones, jacobian, h)
% SDP_JACOBIAN_APPLY  The generalized Jacobian of the projection onto K
% (SDP_CONE_DERIVATIVE) applied to h, cone by cone, without forming it.
% A semidefinite block's form on its near side (eigenvectors Q1, the
% others Q2, weights nu) is
%   J[H] = Q1 (Q1'H Q1) Q1' + Q1 (nu .* (Q1'H Q2)) Q2' + transpose of the last,
% formed as M = (Q1'H Q1) Q1' / 2 + (nu .* (Q1'H Q2)) Q2', J[H] = Q1 M + (Q1 M)'
% in about 8 n^2 r flops for r near eigenpairs; the far side's is H - J[H].
  out = h;
  linear = cones.f + (1:cones.l);
  out(linear) = jacobian.linear .* h(linear);
  if ~isempty(jacobian.cone)
    second_order = cones.q_first:cones.s_first - 1;
    out(second_order) = second_order_apply(jacobian.cone, h(second_order));
  end
  for k = 1:numel(cones.groups)
    group = cones.groups(k);
    JH = semidefinite_apply(jacobian.blocks{k}, sdp_group_block(group, h));
    out = sdp_group_store(group, out, JH);
  end
end

function out = second_order_apply(cone, h)
  owner = cone.owner;
  head = h(cone.heads);
  tails = h;
  tails(cone.heads) = 0;
  along = accumarray(owner, cone.direction .* tails);
  slope = cone.slope(owner);
  between = cone.between(owner);
  out = h .* cone.inside(owner);
  half = ((1 + slope) .* tails + (head(owner) - slope .* along(owner)) .* cone.direction) / 2;
  half(cone.heads) = (head + along) / 2;
  out(between) = half(between);
end

function JH = semidefinite_apply(block, H)
  Q1 = block.Q1;
  if isempty(Q1)
    JH = zeros(size(H)) + block.complement * H;
    return;
  end
  T = Q1' * H;
  M = (T * Q1) * Q1' / 2 + (block.weights .* (T * block.Q2)) * block.Q2';
  JH = Q1 * M;
  JH = JH + JH';
  if block.complement
    JH = H - JH;
  end
end
