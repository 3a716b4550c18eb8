function [state, status] = sdp_split_phase(state, opts, started, phase)
% SDP_SPLIT_PHASE  Iterations of the alternating-direction method on the
% dual  max b'y  s.t.  A'y + z = c, z in K  with penalty sigma on its
% equality and x its multiplier, on the scaled problem:
%   y = (A A') \ ((b - A x) / sigma - A (z - c))
%   z = projection of v = c - A'y - x / sigma onto K
%   x = sigma (z - v)     (in K: the projection of -sigma v)
% z - v - x_old / sigma is then the dual residual A'y + z - c, and A x - b
% the primal one; the complementarity x'z is zero by construction.
% PHASE says whose rules tune sigma and the scaling: 'split' (the
% splitting family: kxsplit_penalty_adapt, kxsplit_balance) or 'newton'
% (the splitting phase of the Newton-type family, number phase.number:
% kxnewton_split_penalty_adapt, kxnewton_balance), and when the phase
% hands over: status 'switch' once every error is at most phase.tol_switch
% or, after phase.min_iter iterations, once the largest error has fallen
% less than tenfold over the last phase.stall_window iterations; and
% 'max_iter' after phase.max_iter iterations.
  s = state.s;
  sigma = state.sigma;
  % Residuals below tol / 10 count as met: the penalty rule then sees the
  % other one against that floor, never a zero denominator. When both are
  % met and the gap is still open, the floor drops to a hundredth of the
  % larger one, so the rule keeps balancing them instead of reading a tie.
  floor_met = opts.tol / 10;
  gap_share = 0.3;
  raise_votes = 0;
  lower_votes = 0;
  window = 20;
  ratios = ones(window, 1);
  infeasibility_period = 50;
  relaxation = opts.relaxation;
  newton_rules = strcmp(phase.rules, 'newton');
  adapt_rule = 'kxsplit_penalty_adapt';
  if newton_rules
    adapt_rule = 'kxnewton_split_penalty_adapt';
  end
  history = Inf(phase.stall_window, 1);
  previous = sdp_iterate_mark(state.s, state.x, state.y);
  status = 'max_iter';
  for iter = 1:phase.max_iter
    state.iter = state.iter + 1;
    [state.y, seconds] = sdp_normal_solve(state.factor, s.b / sigma - (state.A_multiplier / sigma + state.Az - state.Ac));
    state.clock = sdp_clock(state.clock, 'kxtrisubst', seconds);
    v = s.c - full(s.At * state.y) - state.multiplier / sigma;
    [state.z, x_by_sigma, state.spectra, state.clock] = sdp_project(state.cones, v, state.spectra, state.clock);
    v = [];
    dual_residual = x_by_sigma - state.multiplier / sigma;
    state.x = sigma * x_by_sigma;
    x_by_sigma = [];
    Ax = s.A * state.x;
    state.Az = s.A * state.z;
    % The multiplier steps past x by the relaxation factor; x, in K,
    % is the iterate the errors measure.
    state.multiplier = relaxation * state.x + (1 - relaxation) * state.multiplier;
    state.A_multiplier = relaxation * Ax + (1 - relaxation) * state.A_multiplier;
    [errors, scaled_residuals, state.clock] = sdp_errors(s, state.norms, state.x, state.y, state.z, Ax, ...
                                                         dual_residual, state.clock);
    dual_residual = [];
    state.errors = errors;

    state.progress = sdp_progress(state.progress, state.iter, errors, sigma, toc(started));
    largest = max(abs(errors.dimacs));
    if largest <= opts.tol
      status = 'solved';
      break;
    end
    if ~all(isfinite(errors.dimacs))
      error('kxsdp: the iteration broke down (a residual is not finite) at iteration %d.', state.iter);
    end
    if toc(started) > opts.max_time
      status = 'max_time';
      break;
    end
    history(mod(iter - 1, phase.stall_window) + 1) = largest;
    if largest <= phase.tol_switch || (iter >= phase.min_iter && largest > history(mod(iter, phase.stall_window) + 1) / 10)
      status = 'switch';
      break;
    end
    if mod(iter, infeasibility_period) == 0
      [found, state.certificate, state.clock] = sdp_infeasibility(s, state.cones, state.x, state.y, previous, ...
                                                                  opts.tol_infeas, state.clock);
      if ~isempty(found)
        status = found;
        break;
      end
    end

    % ratio: how far the primal residual lags the dual one, in the
    % problem's own relative terms and in the units the iteration sees. A
    % small ratio asks for a larger sigma. Once both residuals are below a
    % third of the gap, and the primal one does not lag, the gap stands in
    % for the dual residual: sigma then rises until the objectives meet,
    % which halved the iterations on max-cut, theta and quadratic
    % assignment problems (and cost truss problems about a sixth more).
    dual_side = errors.dimacs(3);
    if max(errors.dimacs([1 3])) < gap_share * abs(errors.dimacs(5)) && errors.dimacs(1) < 10 * errors.dimacs(3)
      dual_side = abs(errors.dimacs(5));
    end
    floor_residual = min(floor_met, max(errors.dimacs(1), dual_side) / 100);
    ratio = max(errors.dimacs(1), floor_residual) / max(dual_side, floor_residual);
    floor_scaled = min(floor_met, max(scaled_residuals) / 100);
    ratio_scaled = max(scaled_residuals(1), floor_scaled) / max(scaled_residuals(2), floor_scaled);
    ratios(mod(iter - 1, window) + 1) = ratio;
    if opts.adapt.(adapt_rule)
      started_rule = tic;
      if newton_rules
        [sigma, raise_votes, lower_votes] = kxnewton_split_penalty_adapt(sigma, raise_votes, lower_votes, iter, ...
                                                                        ratio, ratio_scaled, ratios, phase.number);
        state.clock = sdp_clock(state.clock, 'kxnewton_split_penalty_adapt', toc(started_rule));
      else
        [sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, lower_votes, iter, ratio, ...
                                                                 ratio_scaled, ratios);
        state.clock = sdp_clock(state.clock, 'kxsplit_penalty_adapt', toc(started_rule));
      end
    end
    % The primal group is x, the dual group y and z; when the rule fires,
    % their norms come back and b and c are rescaled by them, so that the
    % iterates keep comparable norms. sigma follows the units, which leaves
    % the iterates' path alone and changes what the rules measure.
    if opts.balance
      started_rule = tic;
      if newton_rules
        [nbal_next, scale_primal, scale_dual] = kxnewton_balance(state.nbal, iter, max(errors.dimacs([1 3])), ...
                                                                 errors.dimacs(5), state.x, state.y, state.z, ...
                                                                 [], [], []);
        state.clock = sdp_clock(state.clock, 'kxnewton_balance', toc(started_rule));
      else
        [nbal_next, scale_primal, scale_dual] = kxsplit_balance(state.nbal, iter, max(errors.dimacs([1 3])), ...
                                                                errors.dimacs(5), state.x, state.y, state.z, ...
                                                                [], [], []);
        state.clock = sdp_clock(state.clock, 'kxsplit_balance', toc(started_rule));
      end
      if nbal_next > state.nbal && scale_primal > 0 && scale_dual > 0
        state = sdp_rebalance(state, scale_primal, scale_dual);
        s = state.s;
        sigma = sigma * scale_dual / scale_primal;
      end
      state.nbal = nbal_next;
    end
    % The infeasibility test compares two consecutive iterates.
    if mod(iter, infeasibility_period) == infeasibility_period - 1
      previous = sdp_iterate_mark(state.s, state.x, state.y);
    end
  end
  state.sigma = sigma;
end
