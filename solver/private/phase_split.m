function [state, status] = phase_split(state, opts, phase)
% PHASE_SPLIT  Iterations of the alternating-direction method on the dual
%   max b'y  s.t.  A'y + z = c, z in K*
% with penalty sigma on its equality and x its multiplier, on the scaled
% problem:
%   y = (A A') \ ((b - A x) / sigma - A (z - c))
%   z = projection of v = c - A'y - x / sigma onto K*
%   x = sigma (z - v)     (in K: the projection of -sigma v)
% z - v - x_old / sigma is then the dual residual A'y + z - c, and A x - b
% the primal one; the complementarity x'z is zero by construction. The
% multiplier the next iteration uses steps past x by opts.relaxation.
% The family's rules tune sigma and the balance (PENALTY_SPLIT_ADAPT,
% PENALTY_BALANCE); phase.number is the phase's number in the solve, which
% the Newton-type family's rule reads. The phase ends with status
% 'solved' (ERRORS_SOLVED), 'max_time', 'primal_infeasible' or 'dual_infeasible'
% (INFEASIBILITY_TEST every tuning.split_infeasibility iterations),
% 'switch' once every error is at most phase.tol_switch or, after
% phase.min_iter iterations, once it stalls (STALL_CHECK over
% phase.stall_window errors), and 'max_iter' after phase.max_iter
% iterations.
  tuning = state.tuning;
  relaxation = opts.relaxation;
  state.penalty = penalty_enter(state.penalty, 'split');
  stall = stall_start(phase.stall_window);
  % A phase that waits for no stall (the splitting family's) keeps no
  % window, and one without a time limit reads no clock: each call costs as
  % much as a small iteration's arithmetic.
  watches_stall = phase.min_iter <= phase.max_iter;
  timed = opts.max_time < Inf;
  zero_rows = state.factor.zero_rows;
  earlier = infeasibility_point(state.scaled, state.iterate.x, state.iterate.y);
  status = 'max_iter';
  for iter = 1:phase.max_iter
    state.iter = state.iter + 1;
    s = state.scaled;
    it = state.iterate;
    sigma = state.penalty.sigma;
    y_before = it.y;
    [it.y, spent] = normal_solve(state.factor, s.b / sigma - (it.A_multiplier / sigma + it.Az - s.Ac));
    if ~isempty(zero_rows)
      % A zero row's y_i, which no x constrains, steps by b_i / sigma from
      % where it was: on b_i ~= 0 it diverges along the certificate, as the
      % iterates of an infeasible problem do.
      it.y(zero_rows) = it.y(zero_rows) + y_before(zero_rows);
    end
    multiplier_by_sigma = it.multiplier / sigma;
    [it.z, x_by_sigma, it.memory, projection_spent] = cone_project_dual(state.cones, ...
                                                                        s.c - full(s.At * it.y) - multiplier_by_sigma, ...
                                                                        it.memory);
    dual_residual = x_by_sigma - multiplier_by_sigma;
    multiplier_by_sigma = [];
    it.x = sigma * x_by_sigma;
    x_by_sigma = [];
    Ax = s.A * it.x;
    it.Az = s.A * it.z;
    % The multiplier steps past x by the relaxation factor; x, in K, is the
    % iterate the errors measure.
    it.multiplier = relaxation * it.x + (1 - relaxation) * it.multiplier;
    it.A_multiplier = relaxation * Ax + (1 - relaxation) * it.A_multiplier;
    [it.errors, scaled_residuals, errors_spent] = errors_dimacs(s, it.x, it.y, it.z, Ax, dual_residual);
    dual_residual = [];
    [solved, it.errors, it.answer_memory, answer_spent] = errors_solved(s, state.cones, it.y, Ax, it.errors, ...
                                                                        it.answer_memory, opts.tol);
    state.iterate = it;
    state.instruments = instruments_add(state.instruments, spent, projection_spent, errors_spent, answer_spent);
    if state.instruments.shows_progress
      state.instruments = instruments_progress(state.instruments, state.iter, it.errors, sigma);
    end

    errors = it.errors.dimacs;
    if solved
      status = 'solved';
      break;
    end
    if ~all(isfinite(errors))
      error('kxsdp:breakdown', 'kxsdp: the iteration broke down (a residual is not finite) at iteration %d.', ...
            state.iter);
    end
    if timed && instruments_elapsed(state.instruments) > opts.max_time
      status = 'max_time';
      break;
    end
    largest = max(abs(errors));
    stalled = false;
    if watches_stall
      [stall, stalled] = stall_check(stall, largest, 0);
    end
    if largest <= phase.tol_switch || (iter >= phase.min_iter && stalled)
      status = 'switch';
      break;
    end
    if mod(iter, tuning.split_infeasibility) == 0
      [found, certificate, spent] = infeasibility_test(state.scaled, state.cones, it.x, it.y, earlier, ...
                                                       opts.tol_infeas);
      state.instruments = instruments_add(state.instruments, spent);
      if ~isempty(found)
        status = found;
        state.certificate = certificate;
        break;
      end
    end

    % ratio: how far the primal residual lags the dual one in the
    % problem's own relative terms (ERRORS_RATIO); ratio_scaled, in the
    % units the iteration sees, against the same floor.
    ratio = errors_ratio(it.errors, opts.tol, tuning);
    floor_scaled = min(opts.tol / tuning.met_divisor, max(scaled_residuals) / tuning.floor_divisor);
    ratio_scaled = max(scaled_residuals(1), floor_scaled) / max(scaled_residuals(2), floor_scaled);
    [state.penalty, adapt_spent] = penalty_split_adapt(state.penalty, iter, ratio, ratio_scaled, phase.number);
    [state.penalty, scales, balance_spent] = penalty_balance(state.penalty, iter, max(errors([1 3])), errors(5), ...
                                                             it.x, it.y, it.z);
    state.instruments = instruments_add(state.instruments, adapt_spent, balance_spent);
    if ~isempty(scales)
      [state.scaled, state.iterate] = scaling_rebalance(state.scaled, state.iterate, scales(1), scales(2));
    end
    % The infeasibility test compares two consecutive iterates.
    if mod(iter, tuning.split_infeasibility) == tuning.split_infeasibility - 1
      earlier = infeasibility_point(state.scaled, state.iterate.x, state.iterate.y);
    end
  end
end
