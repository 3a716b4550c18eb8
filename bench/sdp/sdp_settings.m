function s = sdp_settings(build_dir)
% SDP_SETTINGS  bench_sdp's settings, from the environment as BENCH_SDP's
% help lists them, for the build folder BUILD_DIR: the folders, the
% instances and solvers to run, the caps, the tolerance a solve's
% recomputed errors must meet, and the code of each run (what a kept result
% must match to be reused). Puts solver/ (kxsdp_read) and
% examples/ (theta_graph) on the path.
  s.build = bench_absolute_path(build_dir);
  s.bench_dir = fileparts(mfilename('fullpath'));
  s.repo = bench_repository();
  s.plugins = fullfile(s.build, 'octave');
  s.solver_dir = fullfile(s.repo, 'solver');
  addpath(s.solver_dir, fullfile(s.repo, 'examples'));
  % A kxsdp run's process: its own function, the harness's result writer,
  % the plug-ins and the solver.
  s.run_paths = {s.bench_dir, fullfile(fileparts(s.bench_dir), 'harness'), s.plugins, s.solver_dir};
  shared = fullfile(fileparts(s.repo), 'shared');
  s.sdplib = bench_folder_setting('KX_SDPLIB', fullfile(shared, 'sdplib', 'data'));
  s.dimacs = bench_folder_setting('KX_DIMACS', fullfile(shared, 'dimacs'));
  s.paley = bench_setting('KX_SDP_PALEY', [257 401 601]);
  if strcmp(strtrim(getenv('KX_SDP_PALEY')), 'none')
    s.paley = [];
  end
  s.only = getenv('KX_SDP_ONLY');
  known = {'kxsdp', 'kxsdp_split', 'kxsdp_newton', 'kxsdp_ipm', 'sdpa', 'csdp', 'dsdp', 'cvxopt'};
  s.solvers = known;
  if ~isempty(strtrim(getenv('KX_SDP_SOLVERS')))
    s.solvers = strsplit(strtrim(lower(getenv('KX_SDP_SOLVERS'))));
  end
  unknown = setdiff(s.solvers, known);
  if ~isempty(unknown)
    error('bench_sdp: unknown solver %s in KX_SDP_SOLVERS (known: %s)', unknown{1}, strjoin(known, ' '));
  end
  s.kxsdp = s.solvers(~cellfun(@isempty, cellfun(@sdp_kxsdp_variant, s.solvers, 'UniformOutput', false)));
  [s.penalty_rules, s.balance_rules] = rules(s.repo);
  s.held = strsplit(strtrim(getenv('KX_SDP_WITHOUT')));
  s.held = s.held(~cellfun(@isempty, s.held));
  unknown = setdiff(s.held, [s.penalty_rules s.balance_rules]);
  if ~isempty(unknown)
    error('bench_sdp: %s in KX_SDP_WITHOUT is not a rule (the rules: %s)', unknown{1}, ...
          strjoin([s.penalty_rules s.balance_rules], ' '));
  end
  s.extras = strcat('_without_', s.held);
  if bench_setting('KX_SDP_FIXED', 1)
    s.extras = [{'_fixed'} s.extras];
  end
  if isempty(s.kxsdp)
    s.extras = {};
  end
  % The runs with rules held: of the methods that run rules.
  s.tuned = s.kxsdp(~strcmp(cellfun(@sdp_kxsdp_variant, s.kxsdp, 'UniformOutput', false), 'ipm'));
  s.runs = s.solvers;
  for extra = s.extras
    s.runs = [s.runs strcat(s.tuned, extra{1})];
  end
  s.packages = struct('sdpa', 'sdpa', 'csdp', 'coinor-csdp', 'dsdp', 'dsdp', 'cvxopt', 'python3-cvxopt');
  % Kept as words, which the results files read back as text; every kxsdp
  % run has the same code. Each ends with the checksum of what runs and
  % checks a solve, so that a changed check solves again.
  s.code = struct();
  check = ['check ' check_fingerprint(s.repo)];
  fingerprint = sprintf('md5 %s %s', kxsdp_fingerprint(s), check);
  for run = s.runs(~cellfun(@isempty, cellfun(@sdp_kxsdp_variant, s.runs, 'UniformOutput', false)))
    s.code.(run{1}) = fingerprint;
  end
  for peer = fieldnames(s.packages)'
    s.versions.(peer{1}) = bench_package_version(s.packages.(peer{1}));
    s.code.(peer{1}) = sprintf('%s %s %s', s.packages.(peer{1}), s.versions.(peer{1}), check);
  end
  s.tol = bench_setting('KX_SDP_TOL', 1e-6);
  s.time_cap = bench_setting('KX_SDP_TIME', 600);
  s.memory_cap = bench_setting('KX_SDP_MEMORY', 16);
  s.threads = bench_setting('KX_SDP_THREADS', nproc());
  s.results = getenv('KX_SDP_RESULTS');
  if isempty(s.results)
    s.results = fullfile(s.build, 'bench', 'sdp');
  end
  s.results = bench_absolute_path(s.results);
  s.fresh = bench_setting('KX_SDP_FRESH', 0);
  s.kept = bench_setting('KX_SDP_KEPT', 0);
  s.table = fullfile(s.build, 'bench', 'sdp_table.md');
  s.plot = fullfile(s.build, 'bench', 'sdp_profile.png');
  s.plot_copy = {};
  if ~isempty(getenv('KX_SDP_PLOT'))
    s.plot_copy = {bench_absolute_path(getenv('KX_SDP_PLOT'))};
  end
end

% The modules that tune sigma (their names hold "penalty") and those that
% rebalance the data, from the list of modules.
function [penalty, balance] = rules(repo)
  list = fileread(fullfile(repo, 'toolbox', 'private', 'kx_modules.txt'));
  names = regexp(list, '(?m)^kx\w+', 'match');
  penalty = names(~cellfun(@isempty, strfind(names, '_penalty_')));
  balance = names(~cellfun(@isempty, regexp(names, '_balance$', 'once')));
end

% The files of the repository REPO that run a solve and check its answer
% (the problem's reader among them), as one checksum of their contents.
function text = check_fingerprint(repo)
  files = ['bench/sdp/sdp_solve.m bench/sdp/sdp_kxsdp_run.m bench/sdp/sdp_cvxopt.py bench/sdp/sdp_sdpa.param ' ...
           'bench/sdp/sdp_sdpa_blocks.m bench/sdp/sdp_check*.m solver/kxsdp_read.m solver/private/reader_*.m'];
  [~, text] = system(sprintf('cd %s && export LC_ALL=C && cat -- %s | md5sum', bench_shell_quote(repo), files));
  text = strtok(text);
end

% What kxsdp's results depend on: the files of solver/ and of the plug-in
% folder, as one checksum of their contents, each folder's files in the
% order of their names within it (so a copy elsewhere has the same).
function text = kxsdp_fingerprint(s)
  contents = 'find . -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null';
  [~, text] = system(sprintf('(cd %s && %s; cd %s && %s) | md5sum', bench_shell_quote(s.solver_dir), contents, ...
                             bench_shell_quote(s.plugins), contents));
  text = strtok(text);
end
