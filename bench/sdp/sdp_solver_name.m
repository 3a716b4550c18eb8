function name = sdp_solver_name(solver)
% SDP_SOLVER_NAME  How bench_sdp's tables name SOLVER: the kxsdp runs as
% they are (kxsdp, kxsdp_split, ...), the peers in capitals (SDPA, CSDP,
% DSDP, CVXOPT).
  name = upper(solver);
  if ~isempty(sdp_kxsdp_variant(solver))
    name = solver;
  end
end
