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
%           entries of x, the full symmetric n-by-n matrix column by column
%   Absent, empty or zero fields mean none; any other nonempty field (K.r,
%   rotated cones, among them) is an error.
%   [x, y, info] = kxsdp(A, b, c, K, opts) sets options (below).
%   [x, y, info] = kxsdp(P, opts) solves the problem P that KXSDP_READ
%   returns, and reports info.objective in the file's sign convention.
%
%   Methods (opts.method):
%   'split'   an alternating-direction method on the dual with penalty
%     sigma and multiplier x,
%       y = argmin over y of the augmented Lagrangian    (A A' y = r, one
%                                                         sparse Cholesky factor)
%       z = projection of v = c - A'y - x / sigma onto K
%       x = sigma (z - v), the projection of -sigma v onto K
%     with the multiplier that the next iteration uses a relaxed step, x +
%     (r - 1) (x - x_old) with r = opts.relaxation, on data scaled before
%     the solve (rows of A to unit norm, one scale per cone, b and c to unit
%     norm) and unscaled after. Semidefinite blocks are projected by
%     kxspectral, or by kxspectral_range when the last iterate had few
%     eigenvalues on one side; second-order cones by kxlorentz; the forward
%     half of the solve in y by kxtrisubst. kxsplit_penalty_adapt tunes
%     sigma from the balance of the primal and dual residuals (the gap
%     standing in for the dual one once both are well below it), and
%     kxsplit_balance rescales b and c when the primal and dual iterates
%     drift apart.
%   'newton'  the same iteration as a warm start (its sigma by
%     kxnewton_split_penalty_adapt, its scaling by kxnewton_balance), handed
%     over after 50 iterations without a tenfold fall of the largest error
%     (or once it is below 1e-3) to an augmented Lagrangian method whose
%     inner problems in y,  min -b'y + norm(P(x + sigma (A'y - c)))^2 /
%     (2 sigma)  with P the projection onto K, a semismooth Newton method
%     solves: directions from the generalized Jacobian J of P (from each
%     block's full eigendecomposition; the cones' own structure; a 0/1
%     diagonal on the orthant), by a Cholesky factor of A J A' formed
%     block by block or by conjugate gradients preconditioned with A A'
%     (opts.newton_system), then a backtracking line search. sigma is
%     restarted on entry by kxnewton_inner_penalty_restart (fed the ratio
%     of the primal to the dual residual; regime -1 on the first entry, 0
%     on later ones; level the number of earlier entries) and tuned at
%     every Newton step by
%     kxnewton_inner_penalty_adapt (fed the primal and dual residuals of
%     the Newton iterate as its measures A and B, opts.tol as the
%     reference); each new multiplier restarts the inner solver, and sigma
%     with it by kxnewton_inner_penalty_restart (the same ratio, regime
%     -1; where its cap holds back a raise, b and x change units by what
%     was held back, so the penalty still rises in the problem's units),
%     as does an inner problem with no descent. After three such
%     failures in a row, or 30 iterations without a tenfold fall of the
%     largest error, the solve returns to a splitting phase, its sigma
%     restarted by kxnewton_split_penalty_restart (the same ratio), with a
%     longer stall window before the next hand-over.
%   'auto'    (the default) as 'newton', but the splitting phase hands over
%     only when it stalls (50 iterations without a tenfold fall of the
%     largest error), not on reaching 1e-3: problems on which splitting
%     converges steadily finish there, the others go on with Newton steps.
%
%   Options (opts fields, all optional):
%     tol        stop when the six DIMACS errors are all at most tol    1e-6
%     max_iter   iteration limit                                         100000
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
%     method     'auto', 'split' or 'newton' (above)                    'auto'
%     newton_system  how Newton directions are found: 'factor', 'cg',    'auto'
%                or 'auto': the factor where forming A J A' costs fewer
%                flops than the CG steps expected (50, or the most a
%                direction has taken; 2000 once CG gave out at its 500)
%
%   info fields:
%     status       'solved': the six errors are at most tol;
%                  'primal_infeasible': y is a certificate that no x
%                  satisfies A x = b, x in K (b'y > 0, A'y in -K up to
%                  tol_infeas); 'dual_infeasible': x is a certificate that
%                  no y makes c - A'y in K (c'x < 0, A x = 0, x in K);
%                  'max_iter', 'max_time': a limit came first. Every status
%                  but 'solved' also warns, with the identifier kxsdp:<status>.
%     dimacs       the six DIMACS errors of (x, y, z), z = c - A'y + the
%                  dual residual:
%                  [||Ax-b|| / (1+||b||_1), cone violation of x / (1+||b||_1),
%                   ||A'y+z-c|| / (1+||c||_1), cone violation of z / (1+||c||_1),
%                   (c'x-b'y) / (1+|c'x|+|b'y|), x'z / (1+|c'x|+|b'y|)];
%                  the cone violations are measured on the linear and
%                  second-order parts; semidefinite blocks of x and z are
%                  products B*B' and psd by construction
%     pobj, dobj   c'x and b'y
%     objective    pobj, in the file's own sign convention when a reader
%                  made the problem
%     z            the dual slack of the error measures
%     iter, time   iterations and seconds
%     time_modules seconds spent in each module
%     eig_full, eig_partial   calls of kxspectral and of kxspectral_range
%     sigma, nbal  the last penalty and the balancing counter
%     method       what ran: 'split', or 'split+newton' when Newton steps did
%     phases       iterations by phase: split (splitting iterations), outer
%                  (augmented Lagrangian iterations), newton and cg (their
%                  Newton and conjugate-gradient steps), factor (Newton
%                  steps whose direction a Cholesky factor gave),
%                  alm_phases (how often the solve handed over to Newton
%                  steps)
%
%   Example
%     % min x1 + x2  s.t.  x1 + 2 x2 = 2,  x >= 0: x = [0; 1], y = 0.5
%     [x, y, info] = kxsdp([1 2], 2, [1; 1], struct('l', 2));
%
%   See also KXSDP_READ.
  [problem, opts] = sdp_arguments(varargin{:});
  started = tic;
  if strcmp(opts.method, 'split')
    [x, y, info] = sdp_split(problem, opts, started);
  else
    [x, y, info] = sdp_newton(problem, opts, started);
  end
  info.objective = problem.objective_sign * info.pobj;
  info.time = toc(started);
  if ~strcmp(info.status, 'solved')
    warning(['kxsdp:' info.status], 'kxsdp: %s after %d iterations (%.3g s): errors %s.', ...
            strrep(info.status, '_', ' '), info.iter, info.time, strtrim(sprintf('%.1e ', info.dimacs)));
  end
end
