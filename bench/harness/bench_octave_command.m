function command = bench_octave_command(paths, call)
% BENCH_OCTAVE_COMMAND  The shell command that runs the m-code CALL in an
% octave-cli process of its own, with the folders of the cell PATHS on its
% path. Octave stopped by a time cap would save its workspace: not here.
  code = sprintf('sigterm_dumps_octave_core(false); crash_dumps_octave_core(false); addpath(%s); %s', ...
                 strjoin(cellfun(@bench_m_literal, paths, 'UniformOutput', false), ', '), call);
  command = ['octave-cli --no-gui --no-window-system --quiet --no-history --eval ' bench_shell_quote(code)];
end
