function FH = psd_scaling_apply(S, H)
% PSD_SCALING_APPLY  F[H] for the scaling S of PSD_SCALING: sym(X H Z^-1)
% (HKM) or W H W (Nesterov-Todd).
  if strcmp(S.direction, 'hkm')
    FH = S.X * H * S.Zinv;
    FH = (FH + FH') / 2;
  else
    FH = S.W * H * S.W;
  end
end
