function [y, seconds] = sdp_normal_solve(F, r)
% SDP_NORMAL_SOLVE  y = (A A') \ r from the factor of SDP_NORMAL_FACTOR: R'
% z = r(p) by kxtrisubst, then R w = z by back substitution. seconds: the
% time in kxtrisubst.
  seconds = 0;
  if ~isempty(F.diagonal)
    y = r ./ F.diagonal;
    return;
  end
  started = tic;
  z = kxtrisubst(F.R, r(F.p));
  seconds = toc(started);
  y = zeros(F.m, 1);
  y(F.p) = F.R \ z;
end
