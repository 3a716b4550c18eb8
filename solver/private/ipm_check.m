function [state, status] = ipm_check(state, opts)
% IPM_CHECK  The interior-point method's measures of its iterate and the
% decision to go on: the residuals rp = b - A x and rd = c - A'y - z (z 0
% on the free variables), the six DIMACS errors (ERRORS_DIMACS), the
% progress line, and the status that ends the solve, '' to go on:
%   'solved'             every error at most opts.tol, and the residuals
%                        of the answer too (ERRORS_SOLVED)
%   'primal_infeasible', 'dual_infeasible'   the iterate certifies it
%                        (IPM_INFEASIBILITY; the certificate in state)
%   'stalled'            for tuning.ipm_stall_window iterations neither
%                        the geometric mean of the residuals, the gap and
%                        x'z (which falls while one of them rises, as the
%                        gap can while the residuals fall) nor the
%                        nearness to a certificate has fallen below
%                        tuning.ipm_progress times its best so far: the
%                        iterate with the smallest largest error becomes
%                        the iterate. Each error enters the mean at least
%                        tuning.ipm_progress_floor times tol: one already
%                        far below tol has nothing left to gain, and its
%                        drift in rounding (a residual of 1e-10 rising to
%                        1e-8) would outweigh the gap's real fall
%   'max_time', 'max_iter'   a limit came first: opts.max_time, or
%                        opts.max_iter or tuning.ipm_max_iter iterations
  s = state.scaled;
  it = state.iterate;
  tuning = state.tuning;
  Ax = s.A * it.x;
  dual_residual = full(s.At * it.y) + it.z - s.c;
  it.residuals = struct('rp', s.b - Ax, 'rd', -dual_residual);
  [it.errors, ~, spent] = errors_dimacs(s, it.x, it.y, it.z, Ax, dual_residual);
  [solved, it.errors, ~, answer_spent] = errors_solved(s, state.cones, it.y, Ax, it.errors, ...
                                                       cone_memory(state.cones, false), opts.tol);
  state.iterate = it;
  state.instruments = instruments_add(state.instruments, spent, answer_spent);
  state.instruments = instruments_progress(state.instruments, state.iter, it.errors, it.centring);
  errors = it.errors.dimacs;
  status = '';
  if solved
    status = 'solved';
    return;
  end
  if ~all(isfinite(errors))
    error('kxsdp:breakdown', 'kxsdp: the iteration broke down (a residual is not finite) at iteration %d.', state.iter);
  end
  [status, state.certificate, nearness, spent] = ipm_infeasibility(s, state.cones, it, opts.tol_infeas, tuning);
  state.instruments = instruments_add(state.instruments, spent);
  if ~isempty(status)
    return;
  end
  largest = max(abs(errors));
  if isempty(state.best) || largest < state.best.largest
    state.best = struct('largest', largest, 'iterate', it);
  end
  measures = [prod(max(abs(errors([1 3 5 6])), tuning.ipm_progress_floor * opts.tol)) ^ (1 / 4), nearness];
  state.stall = state.stall + 1;
  if any(measures < tuning.ipm_progress * state.progress)
    state.stall = 0;
  end
  state.progress = min(state.progress, measures);
  if state.stall > tuning.ipm_stall_window
    status = 'stalled';
    state.iterate = state.best.iterate;
  elseif instruments_elapsed(state.instruments) > opts.max_time
    status = 'max_time';
  elseif state.iter >= min(opts.max_iter, tuning.ipm_max_iter)
    status = 'max_iter';
  end
end
