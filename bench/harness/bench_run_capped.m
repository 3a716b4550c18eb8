function r = sdp_run_capped(s, command, log_file)
% SDP_RUN_CAPPED  Runs the shell COMMAND in a process of its own under the
% caps of bench_sdp's settings S: time (timeout, SIGKILL 10 s later),
% address space (ulimit -v) and the thread count of OpenMP and OpenBLAS. Its
% output goes to LOG_FILE. /usr/bin/time measures its wall clock and peak
% resident set. R has
%   outcome  'ok' (exit 0), 'out of time', 'out of memory' or
%            'failed (exit N)'
%   exit     the exit status, wall (s), rss (bytes)
  time_file = fullfile(s.work, 'time.txt');
  if exist(time_file, 'file')
    delete(time_file);
  end
  threads = sprintf('OMP_NUM_THREADS=%d OPENBLAS_NUM_THREADS=%d', s.threads, s.threads);
  shell = sprintf('ulimit -v %d && exec /usr/bin/time -v -o %s env %s timeout -k 10 %g bash -c %s > %s 2>&1', ...
                  round(s.memory_cap * 2^20), sdp_shell_quote(time_file), threads, s.time_cap, ...
                  sdp_shell_quote(command), sdp_shell_quote(log_file));
  r.exit = system(sprintf('bash -c %s', sdp_shell_quote(shell)));
  r.wall = NaN;
  r.rss = NaN;
  if exist(time_file, 'file')
    report = fileread(time_file);
    r.rss = 1024 * number_after(report, 'Maximum resident set size \(kbytes\):');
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

function v = number_after(text, label)
  v = NaN;
  token = regexp(text, [label '\s*([0-9.]+)'], 'tokens', 'once');
  if ~isempty(token)
    v = str2double(token{1});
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
