function text = bench_shell_quote(s)
% BENCH_SHELL_QUOTE  S as one word for bash: in single quotes, each quote
% inside written as '\''.
  text = ['''' strrep(s, '''', '''\''''') ''''];
end
