function [Q, w, spent] = psd_eigen(V, side)
% PSD_EIGEN  Eigenpairs of the symmetric matrix V: all of them (side 0, by
% kxspectral's dsyevd, in ascending order), or only the negative (side -1)
% or only the positive ones (side 1, by kxspectral_range's dsyevx over a
% value interval that holds them all, as every eigenvalue lies within the
% Frobenius norm of 0). Q's columns are the eigenvectors of the eigenvalues
% w; spent, the time in the modules (INSTRUMENTS_RECORD). A failure of LAPACK
% is an error.
  if side == 0
    started = tic;
    [Q, D, status] = kxspectral(V);
    spent = instruments_record('kxspectral', toc(started));
    w = full(diag(D));
  else
    reach = 2 * kxfrobenius(V) + 1;
    interval = sort([0, side * reach]);
    started = tic;
    [Z, w, count, status] = kxspectral_range(V, interval(1), interval(2), ...
                                             struct('abstol', 0, 'jobz', 1, 'range', 2));
    spent = instruments_record('kxspectral_range', toc(started));
    Q = Z(:, 1:count);
    w = w(1:count);
  end
  if status ~= 0
    error('kxsdp:eigensolver', 'kxsdp: the eigensolver failed (LAPACK info %d).', status);
  end
end
