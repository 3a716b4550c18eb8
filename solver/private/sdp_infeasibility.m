function [status, certificate, clock] = sdp_infeasibility(s, cones, x, y, previous, tol, clock)
% SDP_INFEASIBILITY  Tests the step from the iterates PREVIOUS
% (SDP_ITERATE_MARK) to x, y as an infeasibility certificate. On an
% infeasible problem the iterates diverge and their steps tend to one:
%   primal infeasible: y with b'y = 1 and -A'y in K (up to tol): then every
%     x in K has b'y = x'A'y <= 0 < 1, so none has A x = b;
%   dual infeasible: x in K (up to tol) with c'x = -1 and A x = 0 (up to
%     tol): then c - A'y in K would give 0 <= x'(c - A'y) = -1 for every y.
% Both are measured on the scaled data (b and c of unit norm). status is
% '' when neither holds, or when the scaling changed between the two
% points (a change of sigma does not matter: the conditions themselves
% are tested); certificate holds x and y in the scaled variables, y with
% b'(d .* y) = 1 and x with c'(e .* x) = -1 in the problem's units.
  status = '';
  certificate = struct('x', [], 'y', []);
  if previous.beta ~= s.beta || previous.gamma ~= s.gamma
    return;
  end
  spectra = repmat(struct('negative', Inf, 'positive', Inf, 'partial', false), 1, numel(cones.groups));
  step = s.b' * (y - previous.y);
  if step > 0
    w = -full(s.At * ((y - previous.y) / step));
    [~, outside, ~, clock] = sdp_project(cones, w, spectra, clock);
    if kxfrobenius(outside) <= tol
      status = 'primal_infeasible';
      certificate.y = (y - previous.y) / (step * s.beta);
      return;
    end
  end
  step = -(s.c' * (x - previous.x));
  if step > 0
    direction = (x - previous.x) / step;
    % The distance of x to K is the norm of the projection of -x onto K
    % (zero on the free part).
    [outside, ~, ~, clock] = sdp_project(cones, -direction, spectra, clock);
    if hypot(kxfrobenius(s.A * direction), kxfrobenius(outside)) <= tol
      status = 'dual_infeasible';
      certificate.x = direction / s.gamma;
    end
  end
end
