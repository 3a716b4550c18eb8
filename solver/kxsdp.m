function [x, y, info] = kxsdp(varargin)
%KXSDP  Conic programs over linear, second-order and semidefinite cones.
%   [x, y, info] = kxsdp(A, b, c, K) solves the primal-dual pair
%     primal   min c'x   s.t.  A x = b,        x in K
%     dual     max b'y   s.t.  z = c - A'y,    z in K
%   in the form SeDuMi users know. A is m-by-N (or N-by-m: length(b) says
%   which; a square A is m-by-N), b and c may be rows or columns, dense or
%   sparse. K lays out x in this order:
%     K.f   number of free variables
%     K.l   number of nonnegative variables
%     K.q   sizes of the second-order cones {(t, u) : norm(u) <= t}
%     K.s   orders of the semidefinite blocks; a block of order n takes n^2
%           entries of x, the full symmetric n-by-n matrix column by column.
%           As X is symmetric, only the symmetric part (M + M') / 2 of each
%           block M of c and of a row of A counts: data written with one
%           triangle, or not quite symmetric, is solved as its symmetric part
%   Absent or empty fields, zero counts and zero sizes mean none (K.s =
%   [2 0 3] is two blocks); any other nonempty field (K.r, rotated cones,
%   among them) is an error.
%   [x, y, info] = kxsdp(A, b, c, K, opts) sets options (below).
%   [x, y, info] = kxsdp(P, opts) solves the problem P that KXSDP_READ
%   returns, and reports info.objective in the file's sign convention.
%
%   Methods (opts.method):
%   'auto'    (the default) 'ipm' where its m-by-m Schur matrix fits in
%             memory, 25 of its iterations are predicted to take at most
%             100 s (from the data's sizes and pattern, before the solve)
%             and K is not second-order cones alone; else 'newton'.
%             Where 'ipm' stalls, 'newton' runs after it, from the start,
%             within the time left (its own max_iter iterations); where
%             that ends at a limit, the nearer of the two points returns.
%             info.method says which ran ('ipm+split+newton' for both)
%   'split'   an alternating-direction method on the dual alone: many
%             cheap iterations, each one projection onto K and one solve
%             with A A'; for very large m, where little accuracy is asked
%   'newton'  splitting iterations as a warm start, handed over early
%             (their errors below 1e-3) to semismooth Newton steps on an
%             augmented Lagrangian: the first finish the easy problems
%             cheaply, the second the ill-conditioned ones
%   'ipm'     a primal-dual interior-point method (infeasible start,
%             Mehrotra's predictor-corrector): 10 to 40 iterations, each
%             one factor of an m-by-m Schur matrix; for the small and
%             medium problems, where m^2 numbers fit in memory
%   docs/kxsdp.md describes the methods, the penalty and balancing rules
%   each runs (the kx modules of that name), and the solver's files.
%
%   Options (opts fields, all optional):
%     tol        stop when the six DIMACS errors and the three residuals 1e-6
%                of the answer (info below) are all at most tol
%     max_iter   iteration limit, a whole number (not Inf)               100000
%     max_time   time limit, seconds                                     Inf
%     sigma      starting penalty, in the units of the scaled problem    1
%     adapt      the penalty rules that tune sigma: true, all of them;   true
%                false, none (sigma held fixed); or the name, or a cell
%                array of the names, of those to run (the others hold it)
%     balance    rebalance by kxsplit_balance or kxnewton_balance        true
%     spectrum   'auto': a block's partial spectrum when the last        'auto'
%                iterate had few eigenvalues on one side; 'full': never
%     relaxation the multiplier's step, past x by this factor (1: none;  1.618
%                up to (1 + sqrt(5)) / 2 converges)
%     tol_infeas certificate threshold for infeasibility                 1e-8
%     verbose    0: quiet; 1: a progress line on a terminal for solves   1
%                longer than a second, and a log when log_every > 0
%     log_every  a log line every so many iterations; 0: none            0
%     method     'auto', 'split', 'newton' or 'ipm' (above)             'auto'
%     newton_system  how Newton directions are found: 'factor' (a        'auto'
%                Cholesky factor of A J A'), 'cg' (conjugate gradients),
%                or 'auto': whichever a count of flops makes cheaper
%   The constants the methods were tuned with (stall windows, limits of
%   the inner solver, ...) are not options; they are one documented table,
%   solver/private/solver_tuning.m.
%
%   info.status, and what x and y hold:
%     'solved'             info.dimacs and info.residuals are at most tol;
%                          x and y the answer
%     'primal_infeasible'  y certifies that no x satisfies A x = b, x in K:
%                          b'y = 1 and -A'y in K* up to tol_infeas; x is []
%     'dual_infeasible'    x certifies that no y makes c - A'y in K*:
%                          c'x = -1, A x = 0 and x in K up to tol_infeas;
%                          y is []
%     'max_iter', 'max_time'   a limit came first; x and y the last iterate
%     'stalled'            ('ipm') the iterates stopped improving before
%                          the errors met tol (a problem without an
%                          interior, or a Schur matrix singular to working
%                          precision); x and y the iterate with the
%                          smallest errors
%   Beside a certificate, objective, pobj, dobj and residuals are NaN (a
%   ray has no objective), and dimacs and z are the last iterate's, which
%   show how far it got. Every status but 'solved' also warns, with the
%   identifier kxsdp:<status>. Errors in the arguments have identifiers
%   kxsdp:<what>.
%
%   Other info fields:
%     dimacs       the six DIMACS errors of (x, y, z), z = c - A'y + the
%                  dual residual:
%                  [||Ax-b|| / (1+||b||_1), cone violation of x / (1+||b||_1),
%                   ||A'y+z-c|| / (1+||c||_1), cone violation of z / (1+||c||_1),
%                   (c'x-b'y) / (1+|c'x|+|b'y|), x'z / (1+|c'x|+|b'y|)];
%                  the cone violations are measured on the linear and
%                  second-order parts; semidefinite blocks of x and z are
%                  products B*B' and psd by construction
%     residuals    the relative residuals of the x and y returned, as the
%                  interior-point codes report them:
%                  [||Ax-b|| / (1+||b||), distance of c-A'y to K* / (1+||c||),
%                   (c'x-b'y) / (1+|c'x|+|b'y|)], 2-norms; the dual one is
%                  what a caller who forms c - A'y finds (for a theta
%                  program of order n, about n times the DIMACS one)
%     pobj, dobj   c'x and b'y (NaN beside a certificate)
%     objective    pobj, in the file's own sign convention when a reader
%                  made the problem
%     z            the dual slack of the error measures
%     iter, time   iterations and seconds
%     time_modules seconds spent in each module
%     eig_full, eig_partial   calls of kxspectral and of kxspectral_range
%     blas_threads the threads the host's BLAS ran the solve on (A*x, chol):
%                  the caller's count or fewer, as KXBLAS_THREADS finds
%                  the machine's load (KX_NUM_THREADS fixes it); 0 where
%                  it has no count to set. The caller's count is back
%                  when kxsdp returns
%     sigma, nbal  the last penalty and the balancing counter ([] under
%                  'ipm', which has neither)
%     method       what ran: 'split', or 'split+newton' when Newton steps did,
%                  or 'ipm'
%     phases       iterations by phase: split (splitting iterations), outer
%                  (augmented Lagrangian iterations), newton and cg (their
%                  Newton and conjugate-gradient steps), factor (Newton
%                  steps whose direction a Cholesky factor gave),
%                  alm_phases (how often the solve handed over to Newton
%                  steps); under 'ipm': ipm (its iterations), sparse
%                  (those whose Schur matrix was sparse), shifted (Schur
%                  factors that needed a shifted diagonal), backtracks
%                  (steps cut back to stay inside K)
%
%   Example
%     % min x1 + x2  s.t.  x1 + 2 x2 = 2,  x >= 0: x = [0; 1], y = 0.5
%     [x, y, info] = kxsdp([1 2], 2, [1; 1], struct('l', 2));
%
%   See also KXSDP_READ.
  [problem, opts] = problem_arguments(varargin{:});
  [restore_threads, blas_threads] = blas_threads_set(); %#ok<ASGLU> the caller's count back at the end
  started = tic;
  chosen = strcmp(opts.method, 'auto');
  if chosen
    opts.method = method_choose(problem, solver_tuning());
  end
  [x, y, info] = family_run(problem, opts, started);
  if chosen && strcmp(info.status, 'stalled')
    [x, y, info] = newton_after_stall(problem, opts, started, x, y, info);
  end
  info.objective = problem.objective_sign * info.pobj;
  info.blas_threads = blas_threads;
  info.time = toc(started);
  if ~strcmp(info.status, 'solved')
    warning(['kxsdp:' info.status], 'kxsdp: %s after %d iterations (%.3g s): errors %s.', ...
            strrep(info.status, '_', ' '), info.iter, info.time, strtrim(sprintf('%.1e ', info.dimacs)));
  end
end

function [x, y, info] = family_run(problem, opts, started)
  if strcmp(opts.method, 'split')
    [x, y, info] = family_split(problem, opts, started);
  elseif strcmp(opts.method, 'ipm')
    [x, y, info] = family_ipm(problem, opts, started);
  else
    [x, y, info] = family_newton(problem, opts, started);
  end
end

% The interior-point iterates stall where the problem has no interior (most
% hinf problems), which the Newton family's steps do not need: it solves
% some of those. It starts afresh, within the time left. Where it ends
% neither solved nor with a certificate, the point with the smaller errors
% (ERRORS_LARGEST) is returned, with its status and its info: the stalled
% one may be the nearer. info.method says both ran; phases.ipm counts the
% stalled iterations.
function [x, y, info] = newton_after_stall(problem, opts, started, x, y, stalled)
  opts.method = 'newton';
  [x_newton, y_newton, info] = family_run(problem, opts, started);
  ended = any(strcmp(info.status, {'solved', 'primal_infeasible', 'dual_infeasible'}));
  if ended || errors_largest(info) < errors_largest(stalled)
    x = x_newton;
    y = y_newton;
    info.phases.ipm = stalled.iter;
  else
    info = stalled;
  end
  info.method = 'ipm+split+newton';
end
