function mark = sdp_iterate_mark(s, x, y)
% SDP_ITERATE_MARK  The iterates x and y and the scaling of b and c they are
% in, which SDP_INFEASIBILITY takes a later pair's step from.
  mark = struct('x', x, 'y', y, 'beta', s.beta, 'gamma', s.gamma);
end
