function state = sdp_rebalance(state, scale_primal, scale_dual)
% SDP_REBALANCE  b / scale_primal and c / scale_dual, and the iterates in
% the new units: x (and its relaxed copy) follow b, y and z follow c. The
% caller rescales sigma by scale_dual / scale_primal.
  s = state.s;
  state.x = state.x / scale_primal;
  state.multiplier = state.multiplier / scale_primal;
  state.A_multiplier = state.A_multiplier / scale_primal;
  s.b = s.b / scale_primal;
  s.beta = s.beta * scale_primal;
  state.y = state.y / scale_dual;
  state.z = state.z / scale_dual;
  state.Az = state.Az / scale_dual;
  state.Ac = state.Ac / scale_dual;
  s.c = s.c / scale_dual;
  s.gamma = s.gamma * scale_dual;
  state.s = s;
end
