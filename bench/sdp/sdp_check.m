function [errors, certificate] = sdp_check(P, x, y, status)
% SDP_CHECK  The errors of a solve recomputed from the x and y it returned,
% against the problem P that KXSDP_READ read from the file it solved
% (min c'x s.t. A x = b, x in K; max b'y s.t. c - A'y in K*), whatever the
% solver computed for itself. ERRORS, as the DIMACS errors scale them:
%   [||A x - b|| / (1 + ||b||_1),            primal residual
%    violation of x in K / (1 + ||b||_1),     x's cone
%    violation of c - A'y in K* / (1 + ||c||_1),   dual, from y alone
%    |c'x - b'y| / (1 + |c'x| + |b'y|)]       gap
% each NaN where the x or y it needs is empty or the wrong size (a
% certificate has only one of them); violations from SDP_CHECK_CONE.
% CERTIFICATE, for a STATUS that claims infeasibility (kxsdp's words in P's
% convention), is the larger violation of the certificate's conditions once
% normalised, Inf where its sign is wrong, NaN where the solver returned
% none:
%   primal_infeasible  y / b'y with b'y > 0: -A'y in K*
%   dual_infeasible    x / -c'x with c'x < 0: ||A x|| and x in K
% and NaN for any other status.
  x = column(x, size(P.A, 2));
  y = column(y, size(P.A, 1));
  b_scale = 1 + norm(P.b, 1);
  pobj = P.c' * x;
  dobj = P.b' * y;
  errors = [norm(P.A * x - P.b) / b_scale, ...
            sdp_check_cone(x, P.K, false) / b_scale, ...
            sdp_check_cone(P.c - P.A' * y, P.K, true) / (1 + norm(P.c, 1)), ...
            abs(pobj - dobj) / (1 + abs(pobj) + abs(dobj))];
  certificate = NaN;
  switch status
    case 'primal_infeasible'
      certificate = normalised(dobj, @(t) sdp_check_cone(-P.A' * (y / t), P.K, true));
    case 'dual_infeasible'
      certificate = normalised(-pobj, @(t) max(norm(P.A * (x / t)), sdp_check_cone(x / t, P.K, false)));
  end
end

% CONDITIONS(t) of a certificate scaled by 1 / T (T is b'y, or -c'x, and
% must be positive): Inf where T is not, NaN where there is no certificate.
function value = normalised(t, conditions)
  if isnan(t)
    value = NaN;
  elseif t <= 0
    value = Inf;
  else
    value = conditions(t);
  end
end

% V as a column of N entries, or NaN(N, 1) when it has another size (an
% empty one among them), so that every error it enters is NaN.
function v = column(v, n)
  if numel(v) == n
    v = full(double(v(:)));
  else
    v = NaN(n, 1);
  end
end
