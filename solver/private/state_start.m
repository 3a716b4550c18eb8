function state = state_start(problem, opts, family, started)
% STATE_START  A solve's state as it starts, each kind of it with one owner:
%   scaled       the scaled problem and its scales (SCALING_MAKE; changed
%                only by SCALING_REBALANCE)
%   cones        the cone layer (CONE_LAYOUT), with the constraints that
%                reach each semidefinite block (PSD_CONSTRAINTS)
%   factor       the factor of A A' for the solves in y (NORMAL_FACTOR)
%   iterate      x in K, its relaxed copy multiplier and their images
%                under A, y, z in K* and A z, the errors (ERRORS_DIMACS),
%                and what the projection remembers (CONE_MEMORY), as does
%                that of c - A'y at a candidate stop (answer_memory,
%                ERRORS_SOLVED)
%   penalty      sigma and the rules' state for FAMILY (PENALTY_START)
%   instruments  module time, progress and the clock (INSTRUMENTS_START)
%   tuning       the constants (SOLVER_TUNING)
%   iter         iterations so far; certificate, an infeasibility
%                certificate once one is found
% Both families start from here and hand the state from phase to phase.
  state.tuning = solver_tuning();
  state.scaled = scaling_make(problem, problem.cones, state.tuning.scaling_rounds);
  state.factor = normal_factor(state.scaled.A, state.tuning);
  state.cones = psd_constraints(problem.cones, state.scaled.At);
  N = problem.N;
  m = problem.m;
  partial = strcmp(opts.spectrum, 'auto');
  state.iterate = struct('x', zeros(N, 1), 'multiplier', zeros(N, 1), 'A_multiplier', zeros(m, 1), ...
                         'y', zeros(m, 1), 'z', zeros(N, 1), 'Az', zeros(m, 1), 'errors', [], ...
                         'memory', {cone_memory(problem.cones, partial)}, ...
                         'answer_memory', {cone_memory(problem.cones, partial)});
  state.penalty = penalty_start(family, opts, state.tuning);
  state.instruments = instruments_start(opts, started);
  state.iter = 0;
  state.certificate = struct('x', [], 'y', []);
end
