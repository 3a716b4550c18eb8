function bench_theta(build_dir)
% BENCH_THETA  Lovasz theta by theta_admm (kxsdp's splitting method written
% out for theta programs), by kxsdp on the same program at the same
% tolerance, and by SDPA: Paley graphs P(q) (theta = sqrt(q)) and SDPLIB's
% theta1-6, one table, and a log-log plot of time against the number of
% constraints on the Paley graphs. `make bench-theta` runs it (`make bench`
% too).
%
% Every solve runs in a process of its own under a time and a memory cap
% (SDP_RUN_CAPPED). Memory is the peak resident set: SDPA's process's, and
% for theta_admm and kxsdp their process's during the solve (Octave's own
% included, reading the problem file not). A solve that hits a cap shows as
% "out of time" or "out of memory". Times are of the solve: theta_admm's and
% kxsdp's from inside their process, SDPA's its process's wall clock,
% reading the file included. Each solver stops by its own measure (relative
% residuals and gap, normalised differently), so the table also judges
% every theta_admm and kxsdp answer alike (KX_THETA_RUN): "errors" is the
% largest of the six DIMACS errors of its primal-dual pair. "error" is
% theta's against sqrt(q) or SDPLIB's published value (7 digits).
%
% Settings, from the environment:
%   KX_THETA_Q          the primes q (= 1 mod 4)           13 29 61 101 197 257 401 601 809 1009
%   KX_THETA_SDPLIB     folder of SDPLIB's theta1-6        ../shared/sdplib/data beside the
%                       (.dat-s); none: no such rows       repository
%   KX_THETA_TOL        both solvers' tolerances           1e-6 1e-8
%   KX_THETA_TIME       time cap per solve, seconds        600
%   KX_THETA_MEMORY     memory cap per solve, GB           16
%   KX_THETA_THREADS    OpenMP and OpenBLAS threads        nproc
%   KX_THETA_SDPA_MAX_Q SDPA only up to this q             Inf
%   KX_THETA_PARTIAL    1: also the graphs of few negative eigenvalues    1
%   KX_THETA_PLOT       the plot                           BUILD/bench/theta_time.png
% e.g. KX_THETA_Q="13 101 401" KX_THETA_SDPLIB=none KX_THETA_SDPA_MAX_Q=197 make bench-theta
  s = settings(build_dir);
  s.work = tempname();
  mkdir(s.work);
  cleanup = onCleanup(@() kx_remove_folder(s.work));
  instances = [sdp_instances('', '', s.q, ''), sdp_instances(s.sdplib, '', [], 'theta[1-6]')];
  pub = sdp_published(s.sdplib_values, s.dimacs_values, s.q);

  fprintf(['Lovasz theta: theta_admm and kxsdp at tolerance tol, SDPA %s (default parameters); caps per ' ...
           'solve: %g s, %g GB, %d threads.\n'], sdpa_version(), s.time_cap, s.memory_cap, s.threads);
  fprintf(['error: theta''s, relative; errors: the largest DIMACS error of the answer, judged alike; ' ...
           'ratios: of the times.\n\n']);
  header = ['| instance | n | m | tol | theta_admm iterations | time | memory | error | errors ' ...
            '| kxsdp iterations | time | memory | error | errors | kxsdp / theta_admm ' ...
            '| SDPA iterations | time | memory | error | SDPA / theta_admm |'];
  fprintf('%s\n%s\n', header, regexprep(header, '[^|]+', '---:'));
  rows = struct('paley', {}, 'm', {}, 'tol', {}, 'admm', {}, 'kxsdp', {}, 'sdpa', {});
  for instance = instances
    reference = pub(strcmp({pub.name}, instance.name));
    file = sdp_problem_file(s.work, instance, 'sdpa');
    sdpa = solve_sdpa(s, instance);
    for tol = s.tol
      admm = solve(s, file, 'theta_admm', struct('tol', tol));
      kx = solve(s, file, 'kxsdp', struct('tol', tol, 'verbose', 0));
      fprintf('| %s | %d | %d | %.0e | %s | %s | %s | %s | %s |\n', instance.name, instance.n, instance.m, tol, ...
              solver_cells(admm, reference, true), solver_cells(kx, reference, true), ratio_text(kx, admm), ...
              solver_cells(sdpa, reference, false), ratio_text(sdpa, admm));
      rows(end + 1) = struct('paley', strcmp(instance.kind, 'paley'), 'm', instance.m, 'tol', tol, ...
                             'admm', finished_time(admm), 'kxsdp', finished_time(kx), 'sdpa', finished_time(sdpa));
    end
  end
  if s.partial
    partial_table(s);
  end
  plot_times(rows([rows.paley]), s.tol, s.plot);
  fprintf('\nplot: %s\n', s.plot);
end

function s = settings(build_dir)
  s.build = kx_absolute_path(build_dir);
  bench_dir = fileparts(mfilename('fullpath'));
  repo = fileparts(bench_dir);
  s.plugins = fullfile(s.build, 'octave');
  s.paths = {s.plugins, fullfile(repo, 'solver'), fullfile(repo, 'examples'), bench_dir};
  addpath(s.paths{3});
  s.q = kx_setting('KX_THETA_Q', [13 29 61 101 197 257 401 601 809 1009]);
  s.sdplib = getenv('KX_THETA_SDPLIB');
  if isempty(s.sdplib)
    s.sdplib = fullfile(fileparts(repo), 'shared', 'sdplib', 'data');
  end
  if strcmp(s.sdplib, 'none') || ~exist(s.sdplib, 'dir')
    s.sdplib = '';
  end
  % sdp_published reads the DIMACS table too; no DIMACS instance is taken.
  s.sdplib_values = fullfile(bench_dir, 'sdp_sdplib_values.md');
  s.dimacs_values = fullfile(bench_dir, 'sdp_dimacs_values.md');
  s.tol = kx_setting('KX_THETA_TOL', [1e-6 1e-8]);
  s.time_cap = kx_setting('KX_THETA_TIME', 600);
  s.memory_cap = kx_setting('KX_THETA_MEMORY', 16);
  s.threads = kx_setting('KX_THETA_THREADS', nproc());
  s.sdpa_max_q = kx_setting('KX_THETA_SDPA_MAX_Q', Inf);
  s.partial = kx_setting('KX_THETA_PARTIAL', 1);
  s.plot = getenv('KX_THETA_PLOT');
  if isempty(s.plot)
    s.plot = fullfile(s.build, 'bench', 'theta_time.png');
  end
end

% Graphs whose solutions have low rank (3 for odd cycles, at most n for the
% Kneser graphs of the k-subsets of n elements): V has few negative
% eigenvalues, and both solvers compute those alone (kxspectral_range).
function partial_table(s)
  graphs = {
    'cycle C(201)',      {'cycle', 201}
    'Kneser K(12, 4)',   {'kneser', 12, 4}
  };
  tol = s.tol(1);
  fprintf('\nFew negative eigenvalues: theta_admm and kxsdp at tol %.0e with every eigenpair (full) and with\n', tol);
  fprintf('one side''s alone when the last iterate had few (auto, the default).\n\n');
  header = '| graph | n | solver | spectrum | theta | iterations | eigen calls | time in eigen | time |';
  fprintf('%s\n%s\n', header, regexprep(header, '[^|]+', '---:'));
  for g = 1:size(graphs, 1)
    A = theta_graph(graphs{g, 2}{:});
    file = fullfile(s.work, 'graph.dat-s');
    kx_theta_sdpa_file(file, A);
    for solver = {'theta_admm', 'kxsdp'}
      for spectrum = {'full', 'auto'}
        opts = struct('tol', tol, 'spectrum', spectrum{1});
        if strcmp(solver{1}, 'kxsdp')
          opts.verbose = 0;
        end
        r = solve(s, file, solver{1}, opts);
        fprintf('| %s | %d | %s | %s | %s | %s | %s | %s | %s |\n', graphs{g, 1}, size(A, 1), solver{1}, ...
                spectrum{1}, theta_text(r), iterations_text(r), calls_text(r), seconds_text(r, 'time_eigen'), ...
                seconds_text(r, 'time'));
      end
    end
  end
end

% theta_admm or kxsdp on the theta program of the SDPA file FILE in an
% octave-cli process of its own (KX_THETA_RUN).
function r = solve(s, file, solver, opts)
  result_file = fullfile(s.work, 'result.txt');
  if exist(result_file, 'file')
    delete(result_file);
  end
  code = sprintf(['sigterm_dumps_octave_core(false); crash_dumps_octave_core(false); addpath(%s); ' ...
                  'kx_theta_run(%s, %s, %s, %s);'], strjoin(cellfun(@quoted, s.paths, 'UniformOutput', false), ', '), ...
                 quoted(result_file), quoted(file), quoted(solver), struct_text(opts));
  r = sdp_run_capped(s, ['octave-cli --no-gui --no-window-system --quiet --no-history --eval ' ...
                         sdp_shell_quote(code)], fullfile(s.work, 'solve.log'));
  if strcmp(r.outcome, 'ok')
    r = merge(r, sdp_read_pairs(result_file));
  end
end

function r = solve_sdpa(s, instance)
  r.outcome = 'not run';
  if strcmp(instance.kind, 'paley') && instance.file > s.sdpa_max_q
    return;
  end
  r = sdp_solve(s, instance, 'sdpa', fullfile(s.work, 'sdpa.log'));
  if isfield(r, 'objective')
    r.theta = r.objective;
  end
end

function plot_times(rows, tols, plot_file)
  % gnuplot writes the PNG itself (pngcairo): no display, no Ghostscript.
  warning('off', 'Octave:gnuplot-graphics', 'local');
  warning('off', 'print:nogs', 'local');
  graphics_toolkit('gnuplot');
  f = figure('visible', 'off', 'position', [0 0 640 420]);
  curves = {};
  for k = 1:numel(tols)
    curves(end + 1, :) = {sprintf('theta_admm, tol %.0e', tols(k)), [rows.tol] == tols(k), 'admm', '-o'};
    curves(end + 1, :) = {sprintf('kxsdp, tol %.0e', tols(k)), [rows.tol] == tols(k), 'kxsdp', '--s'};
  end
  curves(end + 1, :) = {'SDPA', [rows.tol] == tols(1), 'sdpa', '-^'};
  drawn = false(size(curves, 1), 1);
  for k = 1:size(curves, 1)
    [~, pick, field, style] = curves{k, :};
    times = [rows.(field)];
    pick = pick & ~isnan(times);
    drawn(k) = any(pick);
    if drawn(k)
      loglog([rows(pick).m], times(pick), style, 'linewidth', 1.5);
      hold on;
    end
  end
  grid on;
  xlabel('constraints (edges + 1)');
  ylabel('time (s)');
  title('Lovasz theta of Paley graphs P(q)');
  legend(curves(drawn, 1), 'location', 'northwest', 'interpreter', 'none');
  print(f, plot_file, '-dpngcairo');
  close(f);
end

% Iterations, time, memory, error and (when JUDGED) the judged errors of a
% solve, as table cells; an unfinished solve says why in the first cell.
function text = solver_cells(r, reference, judged)
  cells = {iterations_text(r), seconds_text(r, 'time'), memory_text(r), error_text(r, reference)};
  if judged
    cells{end + 1} = '-';
    if isfield(r, 'dimacs')
      cells{end} = sprintf('%.1e', max(abs(r.dimacs)));
    end
  end
  text = strjoin(cells, ' | ');
end

function t = finished_time(r)
  t = NaN;
  if strcmp(r.outcome, 'ok') && strcmp(r.status, 'solved')
    t = r.time;
  end
end

function text = iterations_text(r)
  if ~strcmp(r.outcome, 'ok')
    text = r.outcome;
  elseif ~strcmp(r.status, 'solved')
    text = sprintf('%s at %d', strrep(r.status, '_', ' '), r.iter);
  else
    text = sprintf('%d', r.iter);
  end
end

function text = theta_text(r)
  text = '-';
  if isfield(r, 'theta')
    text = sprintf('%.8f', r.theta);
  end
end

function text = error_text(r, reference)
  text = '-';
  if isfield(r, 'theta') && ~isempty(reference)
    text = sprintf('%.1e', sdp_objective_error(r.theta, reference));
  end
end

function text = seconds_text(r, field)
  text = '-';
  if isfield(r, field)
    t = r.(field);
    text = sprintf('%.2f s', t);
    if t >= 10
      text = sprintf('%.0f s', t);
    end
  elseif isfield(r, 'wall') && ~strcmp(r.outcome, 'ok')
    text = sprintf('at %.0f s', r.wall);
  end
end

function text = memory_text(r)
  text = '-';
  if isfield(r, 'rss') && ~isnan(r.rss)
    text = sprintf('%.0f MB', r.rss / 1e6);
    if r.rss >= 1e9
      text = sprintf('%.1f GB', r.rss / 1e9);
    end
  end
end

function text = calls_text(r)
  text = '-';
  if isfield(r, 'eig_full')
    text = sprintf('%d / %d', r.eig_full, r.eig_partial);
  end
end

function text = ratio_text(r, admm)
  text = '-';
  ratio = finished_time(r) / finished_time(admm);
  if ~isnan(ratio)
    text = sprintf('%.2g', ratio);
    if ratio >= 10
      text = sprintf('%.0f', ratio);
    end
  elseif strcmp(r.outcome, 'out of time') && ~isnan(finished_time(admm))
    text = sprintf('> %.0f', r.wall / admm.time);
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

function text = struct_text(opts)
  parts = {};
  for name = fieldnames(opts)'
    value = opts.(name{1});
    if ischar(value)
      value = quoted(value);
    else
      value = sprintf('%.17g', value);
    end
    parts{end + 1} = sprintf('%s, %s', quoted(name{1}), value);
  end
  text = ['struct(' strjoin(parts, ', ') ')'];
end
