function [S, N, spectra, clock] = sdp_project(cones, V, spectra, clock)
% SDP_PROJECT  S, the projection of V onto K, and N = S - V, which is the
% projection of -V onto K (Moreau) except on the free part, where S is 0
% and N is -V. The linear part by max, the second-order cones by kxlorentz
% (all in one call), each group of semidefinite blocks (SDP_BLOCK_GROUPS)
% by SDP_SPLIT_BLOCK. spectra carries each group's eigenvalue counts to the
% next call; clock the seconds and calls of the modules.
  S = zeros(cones.N, 1);
  linear = cones.f + (1:cones.l);
  S(linear) = max(V(linear), 0);
  if ~isempty(cones.q)
    second_order = cones.q_first:cones.s_first - 1;
    started = tic;
    S(second_order) = kxlorentz(cones.q, V(second_order));
    clock = sdp_clock(clock, 'kxlorentz', toc(started));
  end
  for k = 1:numel(cones.groups)
    group = cones.groups(k);
    [S_group, spectra(k), clock] = sdp_split_block(sdp_group_block(group, V), spectra(k), clock);
    S = sdp_group_store(group, S, S_group);
  end
  N = S - V;
end
