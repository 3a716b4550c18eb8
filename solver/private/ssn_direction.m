function [d, cg_steps, factored, state] = ssn_direction(state, J, gradient, sigma, epsilon, system)
% SSN_DIRECTION  The semismooth Newton direction d, solving
%   (sigma A J A' + epsilon I) d = -gradient
% for J from CONE_PROJECT, by the matrix formed (CONE_NEWTON_MATRIX) and
% factored by Cholesky (SYSTEM 'factor'), by at most tuning.cg_steps
% conjugate gradient steps preconditioned as SSN_PRECONDITIONER says
% ('cg'), or ('auto') by whichever a count of flops makes cheaper, CG
% counted at state.expected_cg steps; a matrix that fails to factor leaves
% the direction to CG. The factor solves exactly where CG needs many steps
% on an ill-conditioned system (control, qap, truss and hinf problems, m in
% the hundreds); CG wins where m is large or few steps do (theta,
% max-cut). cg_steps: the CG steps taken; factored: whether the factor gave
% d. state.expected_cg rises to the steps this direction took, and to
% tuning.cg_giveout times the limit when CG gave out (its direction is
% then a poor one); the instruments get CG's time in the modules.
  tuning = state.tuning;
  s = state.scaled;
  if strcmp(system, 'factor') || (strcmp(system, 'auto') && factor_cheaper(state, J))
    [V, spent] = cone_newton_matrix(state.cones, J, s.At);
    state.instruments = instruments_add(state.instruments, spent);
    [R, singular] = chol(sigma * V + epsilon * eye(numel(gradient)));
    if ~singular
      d = -(R \ (R' \ gradient));
      cg_steps = 0;
      factored = true;
      return;
    end
  end
  apply = @(d) newton_apply(state.cones, J, s, sigma, epsilon, d);
  [pre, spent] = ssn_preconditioner(state, J, sigma, epsilon);
  state.instruments = instruments_add(state.instruments, spent);
  precondition = @(r) ssn_precondition(pre, state.factor, r);
  [d, cg_steps, converged, spent] = conjugate_gradients(apply, precondition, -gradient, ...
                                                        min(tuning.cg_tol_max, sqrt(norm(gradient))), ...
                                                        tuning.cg_steps);
  state.instruments = instruments_add(state.instruments, spent);
  factored = false;
  if ~converged
    state.expected_cg = max(state.expected_cg, tuning.cg_giveout * tuning.cg_steps);
  else
    state.expected_cg = max(state.expected_cg, cg_steps);
  end
end

% Whether forming and factoring A J A' costs fewer flops than the CG steps
% expected: forming is m^3 / 3 for the factor, 2 nnz(A) and the cones'
% parts; a CG step is 4 nnz(A), the cones' Jacobians and
% tuning.cg_step_flops of vector work and interpreter (CONE_NEWTON_FLOPS).
function cheaper = factor_cheaper(state, J)
  m = size(state.scaled.At, 2);
  stored = nnz(state.scaled.At);
  flops = cone_newton_flops(state.cones, J, [m ^ 3 / 3 + 2 * stored, 4 * stored + state.tuning.cg_step_flops]);
  cheaper = flops(1) <= state.expected_cg * flops(2);
end

% (sigma A J A' + epsilon I) d, and the time of J's application in the
% modules.
function [Hd, spent] = newton_apply(cones, J, s, sigma, epsilon, d)
  [JAd, spent] = cone_jacobian_apply(cones, J, full(s.At * d));
  Hd = sigma * (s.A * JAd) + epsilon * d;
end
