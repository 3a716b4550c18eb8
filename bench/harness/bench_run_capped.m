function r = bench_run_capped(caps, command, log_file)
% BENCH_RUN_CAPPED  Runs the shell COMMAND in a process of its own under the
% CAPS (a struct): time_cap (seconds; timeout, SIGKILL 10 s later),
% memory_cap (GB of address space; ulimit -v) and threads (of OpenMP and
% OpenBLAS); CAPS.work is a scratch folder. Its output goes to LOG_FILE.
% /usr/bin/time measures its wall clock and peak resident set. R has
%   outcome  'ok' (exit 0), 'out of time', 'out of memory' or
%            'failed (exit N)'
%   exit     the exit status, wall (s), rss (bytes)
  time_file = fullfile(caps.work, 'time.txt');
  if exist(time_file, 'file')
    delete(time_file);
  end
  threads = sprintf('OMP_NUM_THREADS=%d OPENBLAS_NUM_THREADS=%d', caps.threads, caps.threads);
  shell = sprintf('ulimit -v %d && exec /usr/bin/time -v -o %s env %s timeout -k 10 %g bash -c %s > %s 2>&1', ...
                  round(caps.memory_cap * 2^20), bench_shell_quote(time_file), threads, caps.time_cap, ...
                  bench_shell_quote(command), bench_shell_quote(log_file));
  r.exit = system(sprintf('bash -c %s', bench_shell_quote(shell)));
  r.wall = NaN;
  r.rss = NaN;
  if exist(time_file, 'file')
    report = fileread(time_file);
    r.rss = 1024 * bench_number_after(report, 'Maximum resident set size \(kbytes\):');
    r.wall = wall_seconds(report);
  end
  log_text = '';
  if exist(log_file, 'file')
    log_text = fileread(log_file);
  end
  if r.exit == 0
    r.outcome = 'ok';
  elseif r.exit == 124 || r.exit == 137
    r.outcome = 'out of time';
  elseif ~isempty(regexpi(log_text, 'bad_alloc|out of memory|MemoryError|cannot allocate|allocation failed', 'once'))
    r.outcome = 'out of memory';
  else
    r.outcome = sprintf('failed (exit %d)', r.exit);
  end
end

% GNU time writes the elapsed time as h:mm:ss or m:ss.ss.
function t = wall_seconds(report)
  t = NaN;
  token = regexp(report, 'Elapsed \(wall clock\) time \(h:mm:ss or m:ss\):\s*([0-9:.]+)', 'tokens', 'once');
  if ~isempty(token)
    t = polyval(str2double(strsplit(token{1}, ':')), 60);
  end
end
