function bench_theta(build_dir)
% BENCH_THETA  Lovasz theta of Paley graphs P(q) (theta = sqrt(q)) by
% theta_admm and by SDPA, one table, and a log-log plot of time against the
% number of constraints. `make bench-theta` runs it (`make bench` too).
%
% Every solve runs in a process of its own under a time cap (timeout) and a
% memory cap (ulimit -v), measured alike by /usr/bin/time (peak resident
% set, Octave's own included for theta_admm). A solve that hits a cap shows
% as "out of time" or "out of memory". Times are of the solve: theta_admm's
% from inside its process, SDPA's its own "ALL TIME" (reading the problem
% file included).
%
% Settings, from the environment:
%   KX_THETA_Q          the primes q (= 1 mod 4)      13 29 61 101 197 257 401 601 809 1009
%   KX_THETA_TOL        theta_admm's tolerances       1e-6 1e-8
%   KX_THETA_TIME       time cap per solve, seconds   600
%   KX_THETA_MEMORY     memory cap per solve, GB      16
%   KX_THETA_SDPA_MAX_Q SDPA only up to this q        Inf
%   KX_THETA_PARTIAL    1: also the graphs of few negative eigenvalues    1
%   KX_THETA_PLOT       the plot                      BUILD/bench/theta_time.png
% e.g. KX_THETA_Q="13 101 401" KX_THETA_SDPA_MAX_Q=197 make bench-theta
  build_dir = kx_absolute_path(build_dir);
  here = fileparts(mfilename('fullpath'));
  s.plugins = fullfile(build_dir, 'octave');
  s.paths = {s.plugins, fullfile(fileparts(here), 'examples'), here};
  addpath(s.paths{2});
  s.q = kx_setting('KX_THETA_Q', [13 29 61 101 197 257 401 601 809 1009]);
  s.tol = kx_setting('KX_THETA_TOL', [1e-6 1e-8]);
  s.time_cap = kx_setting('KX_THETA_TIME', 600);
  s.memory_cap = kx_setting('KX_THETA_MEMORY', 16);
  s.sdpa_max_q = kx_setting('KX_THETA_SDPA_MAX_Q', Inf);
  s.partial = kx_setting('KX_THETA_PARTIAL', 1);
  s.fixed_max_iter = 1000;
  plot_file = getenv('KX_THETA_PLOT');
  if isempty(plot_file)
    plot_file = fullfile(build_dir, 'bench', 'theta_time.png');
  end
  s.work = tempname();
  mkdir(s.work);
  cleanup = onCleanup(@() kx_remove_folder(s.work));

  fprintf('Lovasz theta of Paley graphs P(q), theta = sqrt(q): theta_admm (tolerance tol) against SDPA %s\n', ...
          sdpa_version());
  fprintf('(default parameters); caps per solve: %g s, %g GB. Errors are relative to sqrt(q); time and memory\n', ...
          s.time_cap, s.memory_cap);
  fprintf('of the solve; eigen: calls of kxspectral / kxspectral_range and their share of the time; fixed sigma:\n');
  fprintf('theta_admm''s iterations with sigma held at its start (limit %d).\n\n', s.fixed_max_iter);
  header = ['| q | edges | tol | theta_admm | error | time | memory | iterations | eigen calls | eigen share ' ...
            '| fixed sigma | SDPA | error | time | memory | iterations | SDPA / theta_admm |'];
  fprintf('%s\n%s\n', header, regexprep(header, '[^|]+', '---:'));
  rows = struct('q', {}, 'constraints', {}, 'tol', {}, 'time', {}, 'sdpa_time', {});
  for q = s.q
    sdpa = solve_sdpa(s, q);
    for tol = s.tol
      admm = solve_admm(s, {'paley', q}, struct('tol', tol));
      fixed_text = '';
      if tol == s.tol(1)
        fixed = solve_admm(s, {'paley', q}, struct('tol', tol, 'adapt', false, 'max_iter', s.fixed_max_iter));
        fixed_text = iterations_text(fixed, s.fixed_max_iter);
      end
      n_edges = q * (q - 1) / 4;
      fprintf('| %d | %d | %.0e | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n', ...
              q, n_edges, tol, theta_text(admm), error_text(admm, q), time_text(admm), memory_text(admm), ...
              iterations_text(admm, Inf), calls_text(admm), share_text(admm), fixed_text, theta_text(sdpa), ...
              error_text(sdpa, q), time_text(sdpa), memory_text(sdpa), iterations_text(sdpa, Inf), ...
              ratio_text(sdpa, admm));
      rows(end + 1) = struct('q', q, 'constraints', n_edges + 1, 'tol', tol, 'time', finished_time(admm), ...
                             'sdpa_time', finished_time(sdpa));
    end
  end
  if s.partial
    partial_table(s);
  end
  plot_times(rows, s.tol, plot_file);
  fprintf('\nplot: %s\n', plot_file);
end

% Graphs whose solutions have low rank (3 for odd cycles, at most n for the
% Kneser graphs of the k-subsets of n elements): V has few negative
% eigenvalues, and the solver computes those alone (kxspectral_range).
function partial_table(s)
  graphs = {
    'cycle C(201)',      {'cycle', 201}
    'Kneser K(12, 4)',   {'kneser', 12, 4}
  };
  tol = s.tol(1);
  fprintf('\nFew negative eigenvalues: theta_admm at tol %.0e with every eigenpair (full) and with the\n', tol);
  fprintf('negative ones alone when the last iterate had few (auto, the default).\n\n');
  header = '| graph | n | spectrum | theta | iterations | eigen calls | time in eigen | time |';
  fprintf('%s\n%s\n', header, regexprep(header, '[^|]+', '---:'));
  for g = 1:size(graphs, 1)
    n = size(theta_graph(graphs{g, 2}{:}), 1);
    for spectrum = {'full', 'auto'}
      r = solve_admm(s, graphs{g, 2}, struct('tol', tol, 'spectrum', spectrum{1}));
      fprintf('| %s | %d | %s | %s | %s | %s | %s | %s |\n', graphs{g, 1}, n, spectrum{1}, theta_text(r), ...
              iterations_text(r, Inf), calls_text(r), seconds_text(r.time_eigen), time_text(r));
    end
  end
end

% theta_admm in an octave-cli process of its own; it inherits the terminal,
% so its progress line shows there.
function r = solve_admm(s, graph, opts)
  script = fullfile(s.work, 'solve.m');
  result_file = fullfile(s.work, 'admm.txt');
  if exist(result_file, 'file')
    delete(result_file);
  end
  fid = fopen(script, 'w');
  fprintf(fid, 'addpath(%s);\n', strjoin(cellfun(@quoted, s.paths, 'UniformOutput', false), ', '));
  fprintf(fid, 'kx_theta_run(%s, %s, %s);\n', quoted(result_file), cell_text(graph), struct_text(opts));
  fclose(fid);
  r = run_capped(s, sprintf('octave-cli --no-gui --no-window-system --quiet --no-history %s', script), '');
  if strcmp(r.outcome, 'ok')
    r = merge(r, read_pairs(result_file));
    if ~r.solved
      r.outcome = 'max_iter';
    end
  end
end

function r = solve_sdpa(s, q)
  r.outcome = 'not run';
  if q > s.sdpa_max_q
    return;
  end
  problem = fullfile(s.work, sprintf('paley%d.dat-s', q));
  result_file = fullfile(s.work, 'sdpa.out');
  log_file = fullfile(s.work, 'sdpa.log');
  kx_theta_sdpa_file(problem, theta_graph('paley', q));
  % Run in the work folder: SDPA reads ./param.sdpa when there is one.
  r = run_capped(s, sprintf('cd %s && sdpa -ds %s -o %s', s.work, problem, result_file), log_file);
  delete(problem);
  if ~strcmp(r.outcome, 'ok')
    return;
  end
  text = fileread(result_file);
  primal = field_value(text, 'objValPrimal');
  dual = field_value(text, 'objValDual');
  r.theta = (primal + dual) / 2;
  r.iter = field_value(text, 'Iteration');
  r.time = field_value(fileread(log_file), 'ALL TIME');
  phase = regexp(text, 'phase\.value\s*=\s*(\w+)', 'tokens', 'once');
  r.phase = phase{1};
end

% Runs COMMAND under the caps, measured by /usr/bin/time; its output goes to
% LOG_FILE, or to this process's output when LOG_FILE is empty.
function r = run_capped(s, command, log_file)
  time_file = fullfile(s.work, 'time.txt');
  redirect = '';
  if ~isempty(log_file)
    redirect = sprintf(' > %s 2>&1', log_file);
  end
  shell = sprintf('ulimit -v %d && exec /usr/bin/time -v -o %s timeout -k 10 %g bash -c %s%s', ...
                  round(s.memory_cap * 2^20), time_file, s.time_cap, quoted_shell(command), redirect);
  status = system(sprintf('bash -c %s', quoted_shell(shell)));
  report = fileread(time_file);
  r.rss = field_value(report, 'Maximum resident set size \(kbytes\)') * 1024;
  r.wall = wall_seconds(report);
  r.outcome = 'ok';
  if status == 124 || status == 137
    r.outcome = 'out of time';
  elseif status ~= 0
    text = '';
    if ~isempty(log_file)
      text = fileread(log_file);
    end
    r.outcome = sprintf('failed (exit %d)', status);
    if ~isempty(regexpi(text, 'bad_alloc|memory|cannot allocate', 'once'))
      r.outcome = 'out of memory';
    end
  end
end

function plot_times(rows, tols, plot_file)
  % gnuplot writes the PNG itself (pngcairo): no display, no Ghostscript.
  warning('off', 'Octave:gnuplot-graphics', 'local');
  warning('off', 'print:nogs', 'local');
  graphics_toolkit('gnuplot');
  f = figure('visible', 'off', 'position', [0 0 640 420]);
  styles = {'-o', '-s', '-^'};
  names = {};
  for k = 1:numel(tols)
    pick = [rows.tol] == tols(k) & ~isnan([rows.time]);
    loglog([rows(pick).constraints], [rows(pick).time], styles{min(k, 2)}, 'linewidth', 1.5);
    hold on;
    names{end + 1} = sprintf('theta_admm, tol %.0e', tols(k));
  end
  pick = [rows.tol] == tols(1) & ~isnan([rows.sdpa_time]);
  loglog([rows(pick).constraints], [rows(pick).sdpa_time], styles{3}, 'linewidth', 1.5);
  names{end + 1} = 'SDPA';
  grid on;
  xlabel('constraints (edges + 1)');
  ylabel('time (s)');
  title('Lovasz theta of Paley graphs P(q)');
  legend(names, 'location', 'northwest', 'interpreter', 'none');
  print(f, plot_file, '-dpngcairo');
  close(f);
end

function t = finished_time(r)
  t = NaN;
  if strcmp(r.outcome, 'ok')
    t = r.time;
  end
end

function text = theta_text(r)
  if strcmp(r.outcome, 'ok') || strcmp(r.outcome, 'max_iter')
    text = sprintf('%.8f', r.theta);
  else
    text = r.outcome;
  end
end

function text = error_text(r, q)
  text = '-';
  if isfield(r, 'theta')
    text = sprintf('%.1e', abs(r.theta - sqrt(q)) / sqrt(q));
  end
end

function text = time_text(r)
  if isfield(r, 'time')
    text = seconds_text(r.time);
  elseif isfield(r, 'wall')
    text = sprintf('%s at %s', r.outcome, seconds_text(r.wall));
  else
    text = '-';
  end
end

function text = seconds_text(t)
  if t < 10
    text = sprintf('%.2f s', t);
  else
    text = sprintf('%.0f s', t);
  end
end

function text = memory_text(r)
  text = '-';
  if isfield(r, 'rss')
    text = sprintf('%.0f MB', r.rss / 1e6);
    if r.rss >= 1e9
      text = sprintf('%.1f GB', r.rss / 1e9);
    end
  end
end

function text = iterations_text(r, limit)
  if isfield(r, 'iter') && (strcmp(r.outcome, 'ok') || strcmp(r.outcome, 'max_iter'))
    text = sprintf('%d', r.iter);
    if strcmp(r.outcome, 'max_iter')
      text = sprintf('not within %d', limit);
    end
  elseif strcmp(r.outcome, 'not run')
    text = '-';
  else
    text = r.outcome;
  end
end

function text = calls_text(r)
  text = '-';
  if isfield(r, 'eig_full')
    text = sprintf('%d / %d', r.eig_full, r.eig_partial);
  end
end

function text = share_text(r)
  text = '-';
  if isfield(r, 'time_eigen')
    text = sprintf('%.0f%%', 100 * r.time_eigen / r.time);
  end
end

function text = ratio_text(sdpa, admm)
  text = '-';
  if strcmp(sdpa.outcome, 'ok') && strcmp(admm.outcome, 'ok')
    text = sprintf('%.2g', sdpa.time / admm.time);
    if sdpa.time / admm.time >= 10
      text = sprintf('%.0f', sdpa.time / admm.time);
    end
  elseif isfield(admm, 'time') && strcmp(sdpa.outcome, 'out of time')
    text = sprintf('> %.0f', sdpa.wall / admm.time);
  end
end

function v = field_value(text, name)
  v = NaN;
  token = regexp(text, [name '\s*[=:]\s*([-+0-9.eE]+)'], 'tokens', 'once');
  if ~isempty(token)
    v = str2double(token{1});
  end
end

function t = wall_seconds(report)
  t = NaN;
  token = regexp(report, 'Elapsed \(wall clock\) time \(h:mm:ss or m:ss\):\s*([0-9:.]+)', 'tokens', 'once');
  if ~isempty(token)
    parts = str2double(strsplit(token{1}, ':'));
    t = polyval(parts, 60);
  end
end

function r = read_pairs(file)
  lines = strsplit(strtrim(fileread(file)), "\n");
  r = struct();
  for k = 1:numel(lines)
    pair = strsplit(lines{k});
    r.(pair{1}) = str2double(pair{2});
  end
end

function r = merge(r, more)
  for name = fieldnames(more)'
    r.(name{1}) = more.(name{1});
  end
end

function text = sdpa_version()
  [~, text] = system('sdpa --version 2>&1 | head -n 1');
  text = strtrim(regexprep(text, '^.*?(\d+(\.\d+)+).*$', '$1'));
end

function text = quoted(s)
  text = ['''' strrep(s, '''', '''''') ''''];
end

function text = quoted_shell(s)
  text = ['''' strrep(s, '''', '''\''''') ''''];
end

function text = cell_text(c)
  parts = cellfun(@value_text, c, 'UniformOutput', false);
  text = ['{' strjoin(parts, ', ') '}'];
end

function text = struct_text(opts)
  parts = {};
  for name = fieldnames(opts)'
    parts{end + 1} = sprintf('%s, %s', quoted(name{1}), value_text(opts.(name{1})));
  end
  text = ['struct(' strjoin(parts, ', ') ')'];
end

function text = value_text(v)
  if ischar(v)
    text = quoted(v);
  else
    text = sprintf('%.17g', v);
  end
end
