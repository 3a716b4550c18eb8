function text = sdp_shell_quote(s)
% SDP_SHELL_QUOTE  S as one word for bash: in single quotes, each quote
% inside written as '\''.
  text = ['''' strrep(s, '''', '''\''''') ''''];
end
