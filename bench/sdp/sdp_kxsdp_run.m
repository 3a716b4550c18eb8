function sdp_kxsdp_run(result_file, problem_file, opts)
% SDP_KXSDP_RUN  One solve of bench_sdp in a process of its own (SDP_SOLVE
% puts the plug-ins, the solver and the harness on its path): kxsdp on the
% problem that kxsdp_read reads from PROBLEM_FILE, with the options OPTS.
% The results go to RESULT_FILE as lines "name value" (BENCH_WRITE_PAIRS):
%   status       kxsdp's, with primal and dual named as in the file: an SDPA
%                file's primal is kxsdp's dual
%   objective    in the file's sign convention; dimacs: the six errors
%   iter, time   iterations; seconds to read the file and solve
%   solve_time   kxsdp's own time; modules: the part of it in the modules,
%                module_<name> each module's
%   eig_full, eig_partial   calls of kxspectral and kxspectral_range
%   method       what ran ('split', 'split+newton' or 'ipm'); phase_<name>
%                each count of info.phases (split, outer, newton, cg,
%                alm_phases; ipm, sparse, shifted, backtracks)
%   errors, certificate   SDP_CHECK's, from the x and y kxsdp returned (in
%                kxsdp's convention, whatever the file's), after the time
%                is taken; check 'done'
% Warnings about a solve that ends unsolved would only repeat the status.
  warning('off', 'all');
  started = tic;
  P = kxsdp_read(problem_file);
  [x, y, info] = kxsdp(P, opts);
  r.status = info.status;
  if strcmp(P.format, 'sdpa')
    r.status = sdp_swap_infeasible(info.status);
  end
  r.objective = info.objective;
  r.dimacs = info.dimacs;
  r.iter = info.iter;
  r.time = toc(started);
  r.solve_time = info.time;
  r.modules = 0;
  for name = fieldnames(info.time_modules)'
    r.(['module_' name{1}]) = info.time_modules.(name{1});
    r.modules = r.modules + info.time_modules.(name{1});
  end
  r.eig_full = info.eig_full;
  r.eig_partial = info.eig_partial;
  r.method = info.method;
  for name = fieldnames(info.phases)'
    r.(['phase_' name{1}]) = info.phases.(name{1});
  end
  [r.errors, r.certificate] = sdp_check(P, x, y, info.status);
  r.check = 'done';
  bench_write_pairs(result_file, r);
end
