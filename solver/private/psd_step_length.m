function [alpha, spent] = psd_step_length(Y, R, D, limit)
% PSD_STEP_LENGTH  The longest step alpha along the symmetric D that keeps
% Y = R'R + alpha D positive semidefinite: 1 / -(the least eigenvalue of
% R^-T D R^-1), Inf when that is not negative. The least eigenvalue alone
% comes from kxspectral_range by index; spent, its time
% (INSTRUMENTS_RECORD). Where Y + LIMIT D has a Cholesky factor, alpha is
% LIMIT, the longest step the caller takes: one factor (n^3 / 3 flops)
% costs about a tenth of the two triangular solves and the eigenvalue,
% and a third of the interior-point method's steps are full.
  spent = [];
  if isfinite(limit)
    [~, failed] = chol(Y + limit * D);
    if ~failed
      alpha = limit;
      return;
    end
  end
  T = (R' \ D) / R;
  T = (T + T') / 2;
  started = tic;
  [~, w, ~, status] = kxspectral_range(T, 1, 1, struct('abstol', 0, 'jobz', 2, 'range', 3));
  spent = instruments_record('kxspectral_range', toc(started));
  if status ~= 0
    error('kxsdp:eigensolver', 'kxsdp: the eigensolver failed (LAPACK info %d).', status);
  end
  alpha = Inf;
  if w(1) < 0
    alpha = -1 / w(1);
  end
end
