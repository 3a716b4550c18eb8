function [err, right] = sdp_objective_error(objective, pub)
% SDP_OBJECTIVE_ERROR  Error of OBJECTIVE against the published value PUB
% (an entry of SDP_PUBLISHED): relative, or absolute where the value is 0.
% RIGHT when the objective rounds to the published digits, give or take the
% accuracy every solver is asked for: TOL on the scale of the DIMACS gap
% measure, 1 + |c'x| + |b'y|. A value known exactly is met within that
% accuracy alone.
  TOL = 1e-6;
  gap = abs(objective - pub.value);
  err = gap;
  if pub.value ~= 0
    err = gap / abs(pub.value);
  end
  right = gap <= pub.unit / 2 + TOL * (1 + 2 * abs(pub.value));
end
