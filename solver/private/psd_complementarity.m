function R = psd_complementarity(S, target, dX, dZ)
% PSD_COMPLEMENTARITY  R with dX + F[dZ] = R (F the scaling S of
% PSD_SCALING) from X Z = target I, linearized and symmetrized, with the
% product of the predictor's steps dX, dZ as its second-order term (none:
% []); without it and with target 0, R = -X.
%   HKM  R = target Z^-1 - X - sym(dX dZ Z^-1)
%   NT   R = G Rs G', in the scaled space where X and Z are diag(lambda):
%        Rs = diag(target ./ lambda - lambda) - (P + P') ./ (lambda_i + lambda_j),
%        P = (G^-1 dX G^-T)(G' dZ G)
  if isempty(dX) && target == 0
    R = -S.X;
    return;
  end
  if strcmp(S.direction, 'hkm')
    R = target * S.Zinv - S.X;
    if ~isempty(dX)
      P = dX * dZ * S.Zinv;
      R = R - (P + P') / 2;
    end
    return;
  end
  lambda = S.lambda;
  Rs = diag(target ./ lambda - lambda);
  if ~isempty(dX)
    P = (S.Ginv * dX * S.Ginv') * (S.G' * dZ * S.G);
    Rs = Rs - (P + P') ./ (lambda + lambda');
  end
  R = S.G * Rs * S.G';
  R = (R + R') / 2;
end
