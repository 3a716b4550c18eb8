function state = sdp_state(problem, opts)
% SDP_STATE  The iteration's state at the start of a solve: the scaled
% problem (SDP_SCALE), the factor of A A', the iterates (x in K, its
% relaxed copy `multiplier` and their images under A, y, z in the dual
% cone), the penalty sigma, each semidefinite group's eigenvalue counts,
% the time spent in the modules, and the norms the errors divide by. Both
% families start from here and hand the state from phase to phase.
  s = sdp_scale(problem);
  state.s = s;
  state.factor = sdp_normal_factor(s.A);
  state.touch = sdp_block_touch(problem.cones, s.At);
  state.cones = problem.cones;
  state.norms = struct('b1', 1 + norm(problem.b, 1), 'c1', 1 + norm(problem.c, 1));
  N = problem.N;
  m = problem.m;
  state.x = zeros(N, 1);
  state.multiplier = zeros(N, 1);
  state.A_multiplier = zeros(m, 1);
  state.y = zeros(m, 1);
  state.z = zeros(N, 1);
  state.Az = zeros(m, 1);
  state.Ac = s.A * s.c;
  state.sigma = opts.sigma;
  state.spectra = repmat(struct('negative', Inf, 'positive', Inf, 'partial', strcmp(opts.spectrum, 'auto')), ...
                         1, numel(problem.cones.groups));
  state.clock = struct('seconds', struct(), 'calls', struct());
  state.nbal = 1;
  state.iter = 0;
  state.errors = [];
  state.certificate = struct('x', [], 'y', []);
  state.progress = sdp_progress(opts);
end
