function [S, ok, spent] = psd_scaling(X, Z, direction)
% PSD_SCALING  The interior-point scaling of a semidefinite block (or group)
% at X and Z, both positive definite (ok false when a Cholesky factor
% fails): X, Z and their upper factors Rx'Rx = X and Rz'Rz = Z (for
% PSD_STEP_LENGTH)
% and the operator F with dX + F[dZ] = R:
%   'hkm'  F[H] = sym(X H Z^-1), kept as X and Z^-1;
%   'nt'   F[H] = W H W with W the Nesterov-Todd point (W Z W = X), from
%          the eigenvalues omega and vectors U of Rx Z Rx': G = Rx' U
%          omega^(-1/4), W = G G', and G'Z G = G^-1 X G^-T = diag(lambda),
%          lambda = sqrt(omega).
% left and right are the matrices P and Q of the Schur matrix's
% <A_i, P A_j Q> (PSD_SCHUR): X and Z^-1, or W and [] (Q = P). spent, the
% time in the modules.
  spent = [];
  n = size(X, 1);
  [Rx, failed_x] = chol(X);
  [Rz, failed_z] = chol(Z);
  S = struct('direction', direction, 'X', X, 'Z', Z, 'Rx', Rx, 'Rz', Rz);
  ok = ~failed_x && ~failed_z;
  if ~ok
    return;
  end
  if strcmp(direction, 'hkm')
    inverse_factor = Rz \ eye(n);
    S.Zinv = symmetric(inverse_factor * inverse_factor');
    S.left = X;
    S.right = S.Zinv;
    return;
  end
  [U, omega, spent] = psd_eigen(symmetric(Rx * Z * Rx'), 0);
  ok = all(omega > 0);
  if ~ok
    return;
  end
  quarter = reshape(omega .^ (1 / 4), 1, []);
  S.lambda = sqrt(omega);
  S.G = Rx' * (U ./ quarter);
  S.Ginv = (quarter' .* U') / Rx';
  S.W = symmetric(S.G * S.G');
  S.left = S.W;
  S.right = [];
end

function M = symmetric(M)
  M = (M + M') / 2;
end
