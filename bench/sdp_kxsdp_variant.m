function [method, fixed] = sdp_kxsdp_variant(solver)
% SDP_KXSDP_VARIANT  The kxsdp run that bench_sdp's SOLVER names: kxsdp
% ('auto', kxsdp's default), kxsdp_split or kxsdp_newton, each with the
% suffix _fixed for sigma held fixed. METHOD is its opts.method ('' for a
% peer), FIXED whether sigma is held fixed.
  methods = struct('kxsdp', 'auto', 'kxsdp_split', 'split', 'kxsdp_newton', 'newton');
  base = regexprep(solver, '_fixed$', '');
  method = '';
  fixed = false;
  if isfield(methods, base)
    method = methods.(base);
    fixed = ~strcmp(base, solver);
  end
end
