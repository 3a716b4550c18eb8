function [JH, spent] = psd_jacobian_apply(J, H)
% PSD_JACOBIAN_APPLY  J[H] for the Jacobian J of PSD_DERIVATIVE, without
% forming it. On the near side (eigenvectors Q1, the others Q2, weights nu)
%   J[H] = Q1 (Q1'H Q1) Q1' + Q1 (nu .* (Q1'H Q2)) Q2' + transpose of the last,
% in about 8 n^2 r flops for r near eigenpairs by kxpsd_jacobian (one
% symmetric rank-2r update); the far side's is H - J[H]. spent: the time
% in the module (INSTRUMENTS_RECORD).
  started = tic;
  JH = kxpsd_jacobian(H, J.Q1, J.Q2, J.weights, double(J.complement));
  spent = instruments_record('kxpsd_jacobian', toc(started));
end
