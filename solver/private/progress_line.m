function line = progress_line(line, iter, errors, sigma, elapsed)
% PROGRESS_LINE  The solve's progress: a log line every opts.log_every
% iterations under one header, or, on a terminal, one line rewritten in
% place, shown from the first second on and erased at the end.
%   line = progress_line(opts)                          starts
%   line = progress_line(line, iter, errors, sigma, elapsed)
%   progress_line(line, iter, errors, sigma, elapsed)   ends (iter < 0 only erases)
  if nargin == 1
    opts = line;
    line = struct('log_every', 0, 'live', false, 'shown_at', -Inf, 'width', 0);
    if opts.verbose > 0
      line.log_every = opts.log_every;
      line.live = opts.log_every == 0 && stdout_is_terminal();
    end
    if line.log_every > 0
      fprintf('%7s %9s %9s %9s %9s %9s %14s %8s\n', 'iter', 'p-infeas', 'd-infeas', 'gap', 'compl', ...
              'sigma', 'c''x', 'seconds');
    end
    return;
  end
  if line.log_every > 0 && (iter == 1 || mod(iter, line.log_every) == 0 || nargout == 0)
    fprintf('%7d %9.2e %9.2e %9.2e %9.2e %9.3g %14.7e %8.2f\n', iter, errors.dimacs(1), errors.dimacs(3), ...
            errors.dimacs(5), errors.dimacs(6), sigma, errors.pobj, elapsed);
  end
  if ~line.live
    return;
  end
  if nargout == 0
    fprintf('\r%s\r', blanks(line.width));
    return;
  end
  if elapsed < 1 || elapsed - line.shown_at < 0.25
    return;
  end
  text = sprintf('kxsdp: iter %d  errors %.1e %.1e %.1e  sigma %.3g  %.1f s', iter, errors.dimacs(1), ...
                 errors.dimacs(3), errors.dimacs(5), sigma, elapsed);
  fprintf('\r%s%s', text, blanks(max(0, line.width - numel(text))));
  if exist('OCTAVE_VERSION', 'builtin')
    fflush(stdout);
  end
  line.width = max(line.width, numel(text));
  line.shown_at = elapsed;
end
