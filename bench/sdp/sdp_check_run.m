function sdp_check_run(result_file, problem_file, solution_file, solver, status)
% SDP_CHECK_RUN  The check of a peer's solve, in a process of its own after
% the solver's (SDP_SOLVE runs it under the same caps, outside the solver's
% time): the errors that SDP_CHECK recomputes from the x and y in the
% SOLVER's SOLUTION_FILE against the problem that KXSDP_READ reads from
% PROBLEM_FILE, the file the solver solved, for its STATUS in that
% problem's convention. The solution is SDPA's result file, CSDP's or
% DSDP's solution file (their SDPA forms), or the MAT-file of x and y that
% SDP_CVXOPT.PY writes. RESULT_FILE gets lines "name value": errors and
% certificate (SDP_CHECK), and check: 'done', or what the solution file
% lacks.
  P = kxsdp_read(problem_file);
  try
    switch solver
      case 'sdpa'
        [x, y] = sdp_check_sdpa_output(solution_file, problem_file);
      case {'csdp', 'dsdp'}
        [x, y] = sdp_check_sparse_solution(solution_file, problem_file, solver);
      case 'cvxopt'
        solution = load(solution_file, '-mat');
        [x, y] = deal(solution.x, solution.y);
    end
  catch err
    if ~strcmp(err.identifier, 'sdp_check:solution')
      rethrow(err);
    end
    bench_write_pairs(result_file, struct('check', err.message));
    return;
  end
  r.check = 'done';
  [r.errors, r.certificate] = sdp_check(P, x, y, status);
  bench_write_pairs(result_file, r);
end
