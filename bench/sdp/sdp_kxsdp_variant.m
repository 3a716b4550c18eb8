function [method, held] = sdp_kxsdp_variant(solver)
% SDP_KXSDP_VARIANT  The kxsdp run that bench_sdp's SOLVER names: kxsdp
% ('auto', kxsdp's default), kxsdp_split, kxsdp_newton or kxsdp_ipm, each
% but the last (which runs no penalty rules) also with the suffix _fixed for
% sigma held fixed (every penalty rule and the balance rule held) or
% _without_<rule> for one rule held. METHOD is its opts.method ('' for a
% peer), HELD 'all', the held rule's name, or ''.
  methods = struct('kxsdp', 'auto', 'kxsdp_split', 'split', 'kxsdp_newton', 'newton', 'kxsdp_ipm', 'ipm');
  method = '';
  held = '';
  parts = regexp(solver, '^(kxsdp(?:_split|_newton|_ipm)?)(_fixed|_without_\w+)?$', 'tokens', 'once');
  if isempty(parts)
    return;
  end
  method = methods.(parts{1});
  suffix = solver(numel(parts{1}) + 1:end);
  if strcmp(suffix, '_fixed')
    held = 'all';
  else
    held = regexprep(suffix, '^_without_', '');
  end
end
