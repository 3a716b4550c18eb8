function [y, spent] = normal_solve(F, r)
% NORMAL_SOLVE  y = (A A') \ r from the factor of NORMAL_FACTOR: R' z = r(p)
% by kxtrisubst, then R w = z by back substitution. spent: the time in
% kxtrisubst (INSTRUMENTS_RECORD).
  spent = [];
  if ~isempty(F.diagonal)
    y = r ./ F.diagonal;
    return;
  end
  started = tic;
  z = kxtrisubst(F.R, r(F.p));
  spent = instruments_record('kxtrisubst', toc(started));
  y = zeros(F.m, 1);
  y(F.p) = F.R \ z;
end
