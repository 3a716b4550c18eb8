function status = kxsdp_command(args, plugins)
%KXSDP_COMMAND  The shell command kxsdp: reads a problem file, solves it,
%   reports the outcome and writes the solution where asked.
%   status = kxsdp_command(args, plugins) runs `kxsdp args{:}` with the
%   plug-ins of the folder PLUGINS and returns the command's exit status:
%   0 solved, 1 primal infeasible, 2 dual infeasible, 3 stopped by a limit,
%   4 an error, printed as one line on standard error. `kxsdp --help`
%   (command_usage) describes the arguments.
  try
    request = command_arguments(args);
    if request.help
      fprintf('%s', command_usage());
      status = 0;
      return;
    end
    P = kxsdp_read(request.file);
    [x, y, info] = solve_among_plugins(P, request.opts, plugins);
    if ~request.quiet
      command_report(info);
    end
    if ~isempty(request.output)
      command_write(request.output, x, y, info);
    end
    status = exit_status(info.status);
  catch err
    fprintf(2, '%s\n', error_line(err.message));
    status = 4;
  end
end

% The current folder comes before the path, so a file of the user's folder
% (a module's help file, say) could answer for a plug-in: the solve runs in
% the plug-ins' own folder. The status that a warning would announce is
% part of the report.
function [x, y, info] = solve_among_plugins(P, opts, plugins)
  unsolved = {'primal_infeasible', 'dual_infeasible', 'max_iter', 'max_time', 'stalled'};
  for k = 1:numel(unsolved)
    warning('off', ['kxsdp:' unsolved{k}]);
  end
  previous = cd(plugins);
  restore = onCleanup(@() cd(previous));
  [x, y, info] = kxsdp(P, opts);
end

% A status without a code of its own stopped before an answer, as a limit does.
function status = exit_status(outcome)
  codes = struct('solved', 0, 'primal_infeasible', 1, 'dual_infeasible', 2);
  status = 3;
  if isfield(codes, outcome)
    status = codes.(outcome);
  end
end

% One line, named as the command's own.
function line = error_line(message)
  line = regexprep(strtrim(message), '\s*\n\s*', ' ');
  if ~strncmp(line, 'kxsdp', 5)
    line = ['kxsdp: ' line];
  end
end
