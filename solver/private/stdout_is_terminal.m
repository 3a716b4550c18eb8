function tf = stdout_is_terminal()
% STDOUT_IS_TERMINAL  True when standard output goes to a terminal (Octave on
% Linux, which names the terminal in /proc); false elsewhere and when it is a
% file or a pipe, where a line rewritten in place would only add noise.
  tf = false;
  if exist('OCTAVE_VERSION', 'builtin') && exist('/proc/self/fd/1', 'file')
    [target, status] = readlink('/proc/self/fd/1');
    tf = status == 0 && ~isempty(regexp(target, '^/dev/(pts/|tty)', 'once'));
  end
end
