function name = sdp_solver_name(solver)
% SDP_SOLVER_NAME  How bench_sdp's tables name SOLVER: kxsdp as it is, the
% peers in capitals (SDPA, CSDP, DSDP, CVXOPT).
  name = upper(solver);
  if strcmp(solver, 'kxsdp')
    name = solver;
  end
end
