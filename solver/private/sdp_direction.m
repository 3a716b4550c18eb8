function [d, steps, factored, expected_cg, clock] = sdp_direction(state, jacobian, gradient, sigma, epsilon, ...
                                                                  system, expected_cg, limit, clock)
% SDP_DIRECTION  The semismooth Newton direction d, solving
%   (sigma A J A' + epsilon I) d = -gradient
% for J from SDP_CONE_DERIVATIVE, by the matrix formed (SDP_NEWTON_MATRIX)
% and factored by Cholesky (SYSTEM 'factor'), by at most LIMIT conjugate
% gradient steps preconditioned with sigma A A', the system at J = I
% ('cg'), or ('auto') by whichever a count of flops makes cheaper, CG
% counted at EXPECTED_CG steps; a matrix that fails to factor leaves the
% direction to CG. The factor solves exactly where CG needs many steps on
% an ill-conditioned system (control, qap, truss and hinf problems, m in
% the hundreds); CG wins where m is large or few steps do (theta,
% max-cut). steps: the CG steps taken; factored: whether the factor gave
% d; expected_cg: the count for the next direction, raised to the steps
% this one took, and to four times LIMIT when CG gave out (its direction
% is then a poor one).
  s = state.s;
  if strcmp(system, 'factor') || ...
     (strcmp(system, 'auto') && direct_flops(state, jacobian) <= expected_cg * cg_step_flops(state, jacobian))
    V = sdp_newton_matrix(state.cones, state.touch, jacobian, s.At);
    [R, singular] = chol(sigma * V + epsilon * eye(numel(gradient)));
    if ~singular
      d = -(R \ (R' \ gradient));
      steps = 0;
      factored = true;
      return;
    end
  end
  apply = @(d) sigma * (s.A * sdp_jacobian_apply(state.cones, jacobian, full(s.At * d))) + epsilon * d;
  precondition = @(r) preconditioned(state.factor, r, sigma + epsilon);
  [d, steps, converged, seconds] = sdp_pcg(apply, precondition, -gradient, min(0.1, sqrt(norm(gradient))), limit);
  clock = sdp_clock(clock, 'kxtrisubst', seconds);
  factored = false;
  if ~converged
    expected_cg = max(expected_cg, 4 * limit);
  else
    expected_cg = max(expected_cg, steps);
  end
end

% Forming A J A' block by block (SDP_NEWTON_MATRIX: the products with the
% near eigenvectors, r of them, and the sum over their rows), then the
% factor.
function flops = direct_flops(state, jacobian)
  m = size(state.s.At, 2);
  flops = m ^ 3 / 3 + 2 * nnz(state.s.At);
  for block = state.touch
    group_order = state.cones.groups(block.group).order;
    r = size(jacobian.blocks{block.group}.Q1, 2) * block.order / group_order;
    t = numel(block.columns);
    flops = flops + 2 * r * (nnz(block.entries) + block.order ^ 2 * t + block.order * t ^ 2);
  end
end

% One CG step: the Jacobian of each group (about 8 n^2 r), the products
% with A and A', and the vector work, counted as a million flops.
function flops = cg_step_flops(state, jacobian)
  flops = 4 * nnz(state.s.At) + 1e6;
  for k = 1:numel(state.cones.groups)
    flops = flops + 8 * state.cones.groups(k).order ^ 2 * size(jacobian.blocks{k}.Q1, 2);
  end
end

function [p, seconds] = preconditioned(factor, r, scale)
  [p, seconds] = sdp_normal_solve(factor, r);
  p = p / scale;
end
