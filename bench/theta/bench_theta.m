function bench_theta(build_dir)
% BENCH_THETA  Lovasz theta by theta_admm (kxsdp's splitting method written
% out for theta programs), by kxsdp on the same program at the same
% tolerance, and by SDPA: Paley graphs P(q) (theta = sqrt(q)) and SDPLIB's
% theta1-6, one table, and a log-log plot of time against the number of
% constraints on the Paley graphs. `make bench-theta` runs it (`make bench`
% too):
%
%   octave-cli --no-gui --quiet --no-history --eval "addpath('bench/harness', 'bench/theta'); bench_theta('build')"
%
% The instances, their published values and SDPA's runs are bench_sdp's
% (bench/sdp/, which it puts on the path).
%
% Every solve runs in a process of its own under a time and a memory cap
% (BENCH_RUN_CAPPED). Memory is the peak resident set: SDPA's process's, and
% for theta_admm and kxsdp their process's during the solve (Octave's own
% included, reading the problem file not). A solve that hits a cap shows as
% "out of time" or "out of memory". Times are of the solve: theta_admm's and
% kxsdp's from inside their process, SDPA's its process's wall clock,
% reading the file included. Each solver stops by its own measure (relative
% residuals and gap, normalised differently), so the table also judges
% every theta_admm and kxsdp answer alike (THETA_RUN): "errors" is the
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
  [s.work, cleanup] = bench_temp_folder();  % removed when bench_theta ends
  instances = [sdp_instances('', '', s.q, ''), sdp_instances(s.sdplib, '', [], 'theta[1-6]')];
  pub = sdp_published(s.sdplib, s.q);

  fprintf(['Lovasz theta: theta_admm and kxsdp at tolerance tol, SDPA %s (default parameters); caps per ' ...
           'solve: %g s, %g GB, %d threads.\n'], bench_package_version('sdpa'), s.time_cap, s.memory_cap, s.threads);
  fprintf(['error: theta''s, relative; errors: the largest DIMACS error of the answer, judged alike; ' ...
           'ratios: of the times.\n\n']);
  header = bench_markdown_header({'instance', 'n', 'm', 'tol', 'theta_admm iterations', 'time', 'memory', 'error', ...
                                  'errors', 'kxsdp iterations', 'time', 'memory', 'error', 'errors', ...
                                  'kxsdp / theta_admm', 'SDPA iterations', 'time', 'memory', 'error', ...
                                  'SDPA / theta_admm'});
  fprintf('%s\n', header{:});
  rows = struct('paley', {}, 'm', {}, 'tol', {}, 'admm', {}, 'kxsdp', {}, 'sdpa', {});
  for instance = instances
    reference = pub(strcmp({pub.name}, instance.name));
    file = sdp_problem_file(s.work, instance, 'sdpa');
    sdpa = solve_sdpa(s, instance);
    for tol = s.tol
      admm = theta_solve(s, file, 'theta_admm', struct('tol', tol));
      kx = theta_solve(s, file, 'kxsdp', struct('tol', tol, 'verbose', 0));
      cells = [{instance.name, sprintf('%d', instance.n), sprintf('%d', instance.m), sprintf('%.0e', tol)}, ...
               solver_cells(admm, reference, true), solver_cells(kx, reference, true), {ratio_text(kx, admm)}, ...
               solver_cells(sdpa, reference, false), {ratio_text(sdpa, admm)}];
      fprintf('%s\n', bench_markdown_row(cells));
      rows(end + 1) = struct('paley', strcmp(instance.kind, 'paley'), 'm', instance.m, 'tol', tol, ...
                             'admm', finished_time(admm), 'kxsdp', finished_time(kx), 'sdpa', finished_time(sdpa));
    end
  end
  if s.partial
    theta_partial_table(s);
  end
  theta_plot(rows([rows.paley]), s.tol, s.plot);
  fprintf('\nplot: %s\n', s.plot);
end

function s = settings(build_dir)
  s.build = bench_absolute_path(build_dir);
  theta_dir = fileparts(mfilename('fullpath'));
  repo = bench_repository();
  s.plugins = fullfile(s.build, 'octave');
  % A solve's process: THETA_RUN, the harness's result writer, the
  % plug-ins, the solver and theta_admm.
  s.run_paths = {theta_dir, fullfile(fileparts(theta_dir), 'harness'), s.plugins, fullfile(repo, 'solver'), ...
                 fullfile(repo, 'examples')};
  addpath(fullfile(fileparts(theta_dir), 'sdp'), fullfile(repo, 'examples'));
  s.q = bench_setting('KX_THETA_Q', [13 29 61 101 197 257 401 601 809 1009]);
  s.sdplib = bench_folder_setting('KX_THETA_SDPLIB', fullfile(fileparts(repo), 'shared', 'sdplib', 'data'));
  s.tol = bench_setting('KX_THETA_TOL', [1e-6 1e-8]);
  s.time_cap = bench_setting('KX_THETA_TIME', 600);
  s.memory_cap = bench_setting('KX_THETA_MEMORY', 16);
  s.threads = bench_setting('KX_THETA_THREADS', nproc());
  s.sdpa_max_q = bench_setting('KX_THETA_SDPA_MAX_Q', Inf);
  s.partial = bench_setting('KX_THETA_PARTIAL', 1);
  s.plot = getenv('KX_THETA_PLOT');
  if isempty(s.plot)
    s.plot = fullfile(s.build, 'bench', 'theta_time.png');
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

% Iterations, time, memory, error and (when JUDGED) the judged errors of a
% solve, as table cells; an unfinished solve says why in the first cell.
function cells = solver_cells(r, reference, judged)
  memory = '-';
  if isfield(r, 'rss')
    memory = bench_memory(r.rss);
  end
  cells = {theta_iterations_text(r), theta_seconds_text(r, 'time'), memory, error_text(r, reference)};
  if judged
    cells{end + 1} = '-';
    if isfield(r, 'dimacs')
      cells{end} = sprintf('%.1e', max(abs(r.dimacs)));
    end
  end
end

function t = finished_time(r)
  t = NaN;
  if strcmp(r.outcome, 'ok') && strcmp(r.status, 'solved')
    t = r.time;
  end
end

function text = error_text(r, reference)
  text = '-';
  if isfield(r, 'theta') && ~isempty(reference)
    text = sprintf('%.1e', sdp_objective_error(r.theta, reference));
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
