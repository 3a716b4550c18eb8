function JH = psd_jacobian_apply(J, H)
% PSD_JACOBIAN_APPLY  J[H] for the Jacobian J of PSD_DERIVATIVE, without
% forming it. On the near side (eigenvectors Q1, the others Q2, weights nu)
%   J[H] = Q1 (Q1'H Q1) Q1' + Q1 (nu .* (Q1'H Q2)) Q2' + transpose of the last,
% formed as M = (Q1'H Q1) Q1' / 2 + (nu .* (Q1'H Q2)) Q2', J[H] = Q1 M + (Q1 M)'
% in about 8 n^2 r flops for r near eigenpairs; the far side's is H - J[H].
  Q1 = J.Q1;
  if isempty(Q1)
    JH = zeros(size(H)) + J.complement * H;
    return;
  end
  T = Q1' * H;
  M = (T * Q1) * Q1' / 2 + (J.weights .* (T * J.Q2)) * J.Q2';
  JH = Q1 * M;
  JH = JH + JH';
  if J.complement
    JH = H - JH;
  end
end
