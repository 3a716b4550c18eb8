function cones = sdp_cone_layout(K)
% SDP_CONE_LAYOUT  Where each cone of K lies in x: the counts f and l, the
% sizes q and orders s, the first position of each second-order cone
% (q_start) and semidefinite block (s_start), the first position of the
% second-order part (q_first) and of the semidefinite part (s_first), the
% length N of x, and the groups in which the blocks are projected.
  cones = K;
  cones.q_first = K.f + K.l + 1;
  cones.q_start = starts(cones.q_first, K.q);
  cones.s_first = cones.q_first + sum(K.q);
  cones.s_start = starts(cones.s_first, K.s .^ 2);
  cones.N = cones.s_first - 1 + sum(K.s .^ 2);
  cones.groups = sdp_block_groups(cones);
end

function first = starts(position, lengths)
  first = position + cumsum(lengths) - lengths;
end
