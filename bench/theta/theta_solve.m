function r = theta_solve(s, file, solver, opts)
% THETA_SOLVE  theta_admm or kxsdp (SOLVER) with the options OPTS on the
% theta program of the SDPA file FILE, in an octave-cli process of its own
% (THETA_RUN) under the caps of bench_theta's settings S. R has the fields
% of BENCH_RUN_CAPPED and, for a solve that ended, those THETA_RUN writes.
  result_file = fullfile(s.work, 'result.txt');
  if exist(result_file, 'file')
    delete(result_file);
  end
  call = sprintf('theta_run(%s, %s, %s, %s);', bench_m_literal(result_file), bench_m_literal(file), ...
                 bench_m_literal(solver), bench_m_literal(opts));
  r = bench_run_capped(s, bench_octave_command(s.run_paths, call), fullfile(s.work, 'solve.log'));
  if strcmp(r.outcome, 'ok')
    r = bench_merge(r, bench_read_pairs(result_file));
  end
end
