function [y, spent] = normal_solve(F, r)
% NORMAL_SOLVE  y = (A A') \ r from the factor of NORMAL_FACTOR: with the
% dense factor, both triangular solves by kxcholesky_solve; with the sparse
% one, R' z = r(p) by kxtrisubst, then R w = z by back substitution. spent:
% the time in the modules (INSTRUMENTS_RECORD).
  spent = [];
  if ~isempty(F.diagonal)
    y = r ./ F.diagonal;
    return;
  end
  if F.dense
    started = tic;
    y = kxcholesky_solve(F.R, r);
    spent = instruments_record('kxcholesky_solve', toc(started));
    return;
  end
  started = tic;
  z = kxtrisubst(F.R, r(F.p));
  spent = instruments_record('kxtrisubst', toc(started));
  y = zeros(F.m, 1);
  y(F.p) = F.R \ z;
end
