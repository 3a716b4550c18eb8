function [scaled, iterate] = scaling_rebalance(scaled, iterate, scale_primal, scale_dual)
% SCALING_REBALANCE  b / scale_primal and c / scale_dual (the balancing
% rules' new units), and the iterates in them: x (and its relaxed copy)
% follow b, y and z follow c. The caller rescales sigma by scale_dual /
% scale_primal.
  iterate.x = iterate.x / scale_primal;
  iterate.multiplier = iterate.multiplier / scale_primal;
  iterate.A_multiplier = iterate.A_multiplier / scale_primal;
  scaled.b = scaled.b / scale_primal;
  scaled.beta = scaled.beta * scale_primal;
  iterate.y = iterate.y / scale_dual;
  iterate.z = iterate.z / scale_dual;
  iterate.Az = iterate.Az / scale_dual;
  scaled.Ac = scaled.Ac / scale_dual;
  scaled.c = scaled.c / scale_dual;
  scaled.gamma = scaled.gamma * scale_dual;
end
