function [S, N, spectra, clock] = sdp_project(cones, V, spectra, clock)
% SDP_PROJECT  S, the projection of V onto K, and N = S - V, which is the
% projection of -V onto K (Moreau) except on the free part, where S is 0
% and N is -V. The linear part by max, the second-order cones by kxlorentz
% (all in one call), each semidefinite block by SDP_SPLIT_BLOCK. spectra
% carries each block's eigenvalue counts to the next call; clock the
% seconds and calls of the modules.
  S = zeros(cones.N, 1);
  linear = cones.f + (1:cones.l);
  S(linear) = max(V(linear), 0);
  if ~isempty(cones.q)
    second_order = cones.q_first:cones.s_first - 1;
    started = tic;
    S(second_order) = kxlorentz(cones.q, V(second_order));
    clock = sdp_clock(clock, 'kxlorentz', toc(started));
  end
  for k = 1:numel(cones.s)
    n = cones.s(k);
    block = cones.s_start(k) - 1 + (1:n * n);
    [S_block, spectra(k), clock] = sdp_split_block(reshape(V(block), n, n), spectra(k), clock);
    S(block) = S_block(:);
  end
  N = S - V;
end
