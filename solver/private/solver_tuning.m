function tuning = solver_tuning()
% SOLVER_TUNING  Every tuning constant of kxsdp, in one table. The options
% (SOLVER_OPTIONS) are what a caller sets; these are what the methods were
% tuned with, on SDPLIB's classes of problems, and what the solver's own
% tests pin. Each value says what it is in the units the code uses it in.
%
% Problem form
%   scaling_rounds      rounds of equilibration of rows and cones             8
%   normal_shift        M + shift * max(diag(M)) I is factored when            1e-12
%                       M = A A' is singular (dependent rows)
%   normal_dense_share  M = A A' is factored as a dense matrix when at least   0.5
%                       this share of its entries is nonzero (a theta
%                       program of order 1001, 73% nonzero: 6.8 s and 0.03 s
%                       a solve dense, 11 s and 0.07 s sparse; one of order
%                       801, 45%: 0.40 s dense, 0.47 s sparse, its sparse
%                       factor 2% of the triangle)
%
% Cone layer
%   small_order         a semidefinite block up to this order may share an     20
%                       eigendecomposition with its neighbours
%   batch_order         the largest order of such a shared block-diagonal      100
%                       matrix
%   partial_share       a block's partial spectrum is computed when its last   1/20
%                       iterate had fewer eigenvalues than this share of its
%                       order on one side (measured on theta problems of order
%                       500 to 2000)
%
% Splitting phase
%   met_divisor         residuals below tol / met_divisor count as met         10
%   floor_divisor       when both residuals are met, the floor of the ratio    100
%                       the penalty rules read drops to the larger one over
%                       this
%   lag_factor          the primal residual lags when it is this many times    10
%                       the dual one
%   gap_share           the gap stands in for the dual residual once both      0.3
%                       residuals are below this share of it
%   ratio_window        residual ratios the penalty rules sample               20
%   split_infeasibility an infeasibility test every so many iterations         50
%   split_stall_window  a phase stalls when its largest error fell less than   50
%                       tenfold over its last this many errors (the oldest
%                       is split_stall_window - 1 iterations back)
%   handover_min_iter   iterations before the first hand-over to Newton        50
%                       steps; doubled at a return to splitting from an
%                       augmented Lagrangian phase that gained nothing on
%                       the point it was handed
%   handover_tol        a splitting phase hands over once every error is       1e-3
%                       below this
%   return_divisor      after a return to splitting, the next hand-over        10
%                       waits for the largest error to fall this many times
%                       below the best point the Newton steps reached
%
% Augmented Lagrangian phase
%   alm_outer           multiplier steps in one phase at most                  200
%   alm_failures        inner solves failing in a row that end the phase       3
%   alm_stall_window    a phase stalls when its best point's largest error     30
%                       fell less than tenfold over this many multiplier
%                       steps and, at that pace, would not reach tol within
%                       as many more
%   alm_infeasibility   an infeasibility test every so many multiplier steps   5
%                       (the multiplier steps of an infeasible problem
%                       diverge much sooner than splitting iterates)
%   resume_level        a phase that fails or stalls hands back its best       1e-3
%                       point only where that point's largest error is at
%                       most this: farther out the iterates may run along
%                       an infeasibility certificate, which going back
%                       loses (a dual infeasible problem took 793
%                       iterations instead of 131)
%
% Semismooth Newton inner solver
%   newton_steps        Newton steps per inner problem at most                 50
%   inner_share         the primal residual must fall below this share of the  0.2
%                       dual one for the multiplier step
%   inner_tol_divisor   ... or below tol / this, once the dual one is met      2
%   gap_tol_divisor     ... or below tol / this, while the gap is the one      100
%                       error left (with a large y the gap is mostly
%                       y'(A x - b), which only a smaller primal residual
%                       closes)
%   regularization      epsilon = sigma * max(lo, min(hi, norm(gradient)^2))   [1e-12, 1e-6]
%                       keeps the Newton system definite
%   armijo              sufficient decrease of the line search                 1e-4
%   backtracks          halvings of the line search's step at most             30
%   cg_steps            conjugate-gradient steps per direction at most         500
%   cg_tol_max          CG stops at min(cg_tol_max, sqrt(norm(gradient)))      0.1
%                       relative to the gradient
%   expected_cg         CG steps a direction is first expected to take, for    50
%                       the choice between CG and the formed A J A'
%   cg_giveout          a CG solve that gives out counts this many times its   4
%                       limit against the formed matrix next time
%   cg_step_flops       flops of one CG step beyond the Jacobian and A, A'     1e6
%                       (the vector work and the interpreter)
%   precondition_share  CG's preconditioner c A A' + B B' takes at most this   1/4
%                       share of m columns in B (SSN_PRECONDITIONER)
%   precondition_ratio  ... which add back J's weights between near and far   100
%                       eigenvectors where sigma times the weight is above
%                       this many times c
%
% Interior-point method
%   ipm_direction       the semidefinite blocks' scaling: 'hkm' (X and Z^-1)   'hkm'
%                       or 'nt' (Nesterov-Todd)
%   ipm_scaling_rounds  rounds of equilibration of its scaled problem          8
%   ipm_centring_power  the centring sigma = (mu_p / mu)^e, e = max(1, this    3
%                       times the predictor's shorter step squared)
%   ipm_centring_floor  ... and sigma at least this: a step that would cut     1e-3
%                       mu a thousandfold at once loses more to the Schur
%                       matrix's rounding than it gains (control and hinf
%                       problems then stalled at 1.1e-6 to 1.6e-6)
%   ipm_fraction        each step goes [base, slope]: base + slope times the   [0.9, 0.09]
%                       predictor's shorter step, of the way to the boundary
%   ipm_backtrack       a step that loses positive definiteness to rounding    0.5
%                       is cut by this factor
%   ipm_progress        an iteration makes progress when the geometric mean  0.9
%                       of its errors (the residuals, the gap, x'z) or its
%                       nearness to an infeasibility certificate falls below
%                       this share of its best so far
%   ipm_progress_floor  ... each error counted in that mean as at least this   0.1
%                       times tol (an error rising from 1e-10 to 1e-8 in
%                       rounding stalled graph partitioning and hinf
%                       problems while the gap still fell)
%   ipm_max_iter        iterations at most                                     100
%   ipm_stall_window    iterations without progress that end the solve as     10
%                       stalled
%   ipm_certificate_near  an iterate whose bounds put it within this many     100
%                       times tol_infeas of a certificate is measured as one
%   refinement          a Newton system's solution whose residual is above   [30, 1e-13]
%                       the second times its right-hand side's norm is
%                       corrected by GMRES preconditioned by the factor, at
%                       most the first steps (IPM_SOLVE; shifted factors of
%                       the largest control problem needed 10 to 30)
%   schur_shift         a singular Schur matrix is factored with its           [1e-14, 1]
%                       diagonal shifted by the first times its largest
%                       entry, a hundred times more while it stays singular,
%                       up to the second
%   schur_sparse_share  the Schur matrix is kept sparse when its pattern      0.1
%                       holds at most this share of its entries
%   schur_gather_flops  flops one gathered entry of P or Q in the Schur        200
%                       kernel counts as, for the choice of how to form each
%                       constraint's row (PSD_SCHUR_PLAN; measured in m-code
%                       beside the dense products' flops, 0.09 ns each)
%   schur_sparse_flops  ... one nonzero of a sparse product                    13
%   schur_entry_flops   ... one entry of a formed G_i = P A_i Q (written,       170
%                       then read by the inner products)
%   schur_call_flops    ... the interpreter's work for one constraint formed   3e5
%                       alone
%
% Method choice of 'auto' (METHOD_CHOOSE)
%   auto_ipm_seconds    'ipm' where the predicted time of its Schur matrix   100
%                       is at most this many seconds (and M fits), else
%                       'newton' (the threshold lies between the largest
%                       predictions where 'ipm' won and the smallest where
%                       'newton' did, theta programs with m some ten times
%                       n; docs/kxsdp.md has the table)
%   auto_ipm_iterations iterations the prediction counts                     25
%   auto_flop_seconds   seconds a predicted flop takes: the first four       2.5e-10
%                       iterations of problems whose time M takes (control,
%                       assignment and theta programs; one thread, the
%                       start included) took 2.5 to 3.4 times M's flops at
%                       1e-10
%   auto_memory_share   share of the physical memory M and its factor may     0.5
%                       take
%   auto_memory_fallback  bytes they may take where the host does not tell    2^31
%                       its memory
  tuning = struct( ...
      'scaling_rounds', 8, 'normal_shift', 1e-12, 'normal_dense_share', 0.5, ...
      'small_order', 20, 'batch_order', 100, 'partial_share', 1 / 20, ...
      'met_divisor', 10, 'floor_divisor', 100, 'lag_factor', 10, 'gap_share', 0.3, 'ratio_window', 20, ...
      'split_infeasibility', 50, 'split_stall_window', 50, 'handover_min_iter', 50, 'handover_tol', 1e-3, ...
      'return_divisor', 10, ...
      'alm_outer', 200, 'alm_failures', 3, 'alm_stall_window', 30, 'alm_infeasibility', 5, 'resume_level', 1e-3, ...
      'newton_steps', 50, 'inner_share', 0.2, 'inner_tol_divisor', 2, 'gap_tol_divisor', 100, ...
      'regularization', [1e-12, 1e-6], 'armijo', 1e-4, 'backtracks', 30, 'cg_steps', 500, 'cg_tol_max', 0.1, ...
      'expected_cg', 50, 'cg_giveout', 4, 'cg_step_flops', 1e6, 'precondition_share', 1 / 4, ...
      'precondition_ratio', 100, ...
      'ipm_direction', 'hkm', 'ipm_scaling_rounds', 8, 'ipm_centring_power', 3, 'ipm_centring_floor', 1e-3, ...
      'ipm_fraction', [0.9, 0.09], 'ipm_backtrack', 0.5, 'ipm_progress', 0.9, 'ipm_progress_floor', 0.1, 'ipm_max_iter', 100, ...
      'ipm_stall_window', 10, ...
      'ipm_certificate_near', 100, 'refinement', [30, 1e-13], 'schur_shift', [1e-14, 1], 'schur_sparse_share', 0.1, ...
      'schur_gather_flops', 200, 'schur_sparse_flops', 13, 'schur_entry_flops', 170, ...
      'schur_call_flops', 3e5, ...
      'auto_ipm_seconds', 100, 'auto_ipm_iterations', 25, 'auto_flop_seconds', 2.5e-10, ...
      'auto_memory_share', 0.5, 'auto_memory_fallback', 2 ^ 31);
end
