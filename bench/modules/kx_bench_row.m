function kx_bench_row(module, case_name, t_kx, peer, t_peer, t_limit)
% KX_BENCH_ROW  Prints one row of the benchmarks' common table, and its
% header before the first row of a session.
%   KX_BENCH_ROW(MODULE, CASE_NAME, T_KX, PEER, T_PEER, T_LIMIT): T_KX is
%   the module's time per call in seconds; T_PEER the time of PEER, the
%   nearest other way to the same result (NaN when there is none); T_LIMIT
%   the time of the floor no implementation can beat, such as the bare
%   library call or a loop that only touches the same memory (NaN when none
%   is measured). The row shows peer / kx (above 1: kx is faster) and
%   kx / limit (1 is the floor).
  persistent header_printed
  if isempty(header_printed)
    header = bench_markdown_header({'module', 'case', 'kx', 'peer', 'peer time', 'peer / kx', 'kx / limit'}, 'llrlrrr');
    fprintf('%s\n', header{:});
    header_printed = true;
  end
  if isnan(t_peer)
    peer = '-';
  end
  fprintf('%s\n', bench_markdown_row({module, case_name, bench_duration(t_kx), peer, bench_duration(t_peer), ...
                                      ratio(t_peer / t_kx), ratio(t_kx / t_limit)}));
end

function text = ratio(r)
  if isnan(r)
    text = '-';
  else
    text = sprintf('%.2f', r);
  end
end
