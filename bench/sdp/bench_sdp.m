function bench_sdp(build_dir)
% BENCH_SDP  kxsdp's methods beside the interior-point solvers users pick
% today on the public test sets: SDPLIB (SDPA files), the DIMACS set
% (SeDuMi files) and the Lovasz theta programs of Paley graphs. `make
% bench-sdp` runs it (`make bench` too):
%
%   octave-cli --no-gui --quiet --no-history --eval "addpath('bench'); bench_sdp('build')"
%
% kxsdp runs as three solvers: kxsdp (its default, opts.method = 'auto'),
% kxsdp_split ('split') and kxsdp_newton ('newton'). The peers are Debian's:
% SDPA, CSDP and DSDP on the SDPA files (SDPLIB, the Paley graphs, and the
% DIMACS files without second-order cones, written in SDPA's form; files
% with free variables are skipped), CVXOPT's conelp on the DIMACS files with
% second-order cones. Every solve runs in a process of
% its own under a time cap (timeout) and a memory cap (ulimit -v) with the
% same number of threads, its wall clock and peak resident set measured by
% /usr/bin/time; one solve at a time. A solve that hits a cap shows as "out
% of time" or "out of memory", one that crashes or whose output cannot be
% read as failed. Time is reading the file and solving (SDP_SOLVE). Each
% result is kept in the results folder and reused by the next run (unless
% KX_SDP_FRESH=1) while the solver is the same (the peer's package version;
% for every kxsdp run the contents of solver/ and of the plug-ins): a
% finished one while it fits the caps, any other under the same caps.
%
% Two tables (printed, and written to BUILD/bench/sdp_table.md). The first
% (SDP_ROW): per solver time and memory, status, and the error of its
% objective against the published value (SDP_OBJECTIVE_ERROR). The second
% (SDP_KXSDP_ROW): per kxsdp run its iterations and time, also with sigma
% held fixed (opts.adapt = false, opts.balance = false) and with the rules
% of KX_SDP_WITHOUT held one at a time, its Newton and CG steps, its share
% of time in the modules and its eigen calls. The counts at the foot
% (SDP_COUNT_LINES); a performance profile (SDP_PROFILE) in
% BUILD/bench/sdp_profile.png.
%
% Settings, from the environment ('none' for a folder or the primes: no
% such instances):
%   KX_SDPLIB       folder of SDPLIB's .dat-s files; the published values    ../shared/sdplib/data
%                   from its ../README.md, else bench/sdp_sdplib_values.md   beside the repository
%   KX_DIMACS       folder of DIMACS .mat.gz files                           ../shared/dimacs
%   KX_SDP_PALEY    the primes q of the Paley graphs                         257 401 601
%   KX_SDP_ONLY     the instances whose name a word of it matches whole      all
%                   as a regular expression, e.g. "theta[1-3] truss.* nb"
%   KX_SDP_SOLVERS  some of kxsdp kxsdp_split kxsdp_newton sdpa csdp dsdp    all
%                   cvxopt
%   KX_SDP_FIXED    1: each kxsdp run also with sigma held fixed             1
%   KX_SDP_WITHOUT  rules (module names): each kxsdp run also with each      none
%                   held in turn, the other rules running
%   KX_SDP_TIME     time cap per solve, seconds                              600
%   KX_SDP_MEMORY   memory cap per solve, GB                                 16
%   KX_SDP_THREADS  OpenMP and OpenBLAS threads per solve                    nproc
%   KX_SDP_RESULTS  the results folder                                       BUILD/bench/sdp
%   KX_SDP_FRESH    1: solve again what the results folder holds             0
%   KX_SDP_KEPT     1: solve nothing; the tables of what the results folder   0
%                   holds for the same solvers, whatever its caps and
%                   threads ("not run" where it holds nothing), e.g.
%                   after runs in several processes or with other threads
%   KX_SDP_PLOT     a copy of the profile's PNG                              none
% e.g. KX_SDP_ONLY="theta1 truss1 control1 hinf1 nb" KX_SDP_TIME=60 make bench-sdp
  s = settings(build_dir);
  mkdir_if_missing(s.results);
  s.work = tempname();
  mkdir(s.work);
  cleanup = onCleanup(@() kx_remove_folder(s.work));
  instances = sdp_instances(s.sdplib, s.dimacs, s.paley, s.only);
  pub = sdp_published(s.sdplib_values, fullfile(s.bench_dir, 'sdp_dimacs_values.md'), s.paley);

  out = preface(s, numel(instances));
  print_lines(out);
  main = {};
  detail = {};
  rows = struct('ran', {}, 'taken', {}, 'solved', {}, 'right', {}, 'time', {});
  infeasible = false(0, 1);
  for instance = instances
    results = struct();
    for solver = s.runs
      results.(solver{1}) = result(s, instance, solver{1});
    end
    match = strcmp({pub.set}, instance.kind) & strcmp({pub.name}, instance.name);
    [cells, names, rows(end + 1)] = sdp_row(instance, pub(match), results, s.solvers);
    [main, added] = with_row(main, names, cells);
    print_lines(added);
    infeasible(end + 1, 1) = any(match) && ~strcmp(pub(match).status, 'solved');
    if ~isempty(s.kxsdp)
      [cells, names] = sdp_kxsdp_row(instance, results, s.kxsdp, s.extras);
      detail = with_row(detail, names, cells);
    end
  end
  out = [out main];
  if ~isempty(detail)
    out = [out {'', 'The kxsdp runs: iterations and time with the rules, with sigma held fixed and without single rules,', ...
                'Newton and CG steps, share of time in the modules, eigen calls (kxspectral / kxspectral_range).', ...
                ''} detail];
    print_lines([{''} detail]);
  end
  foot = [{''} sdp_count_lines(s.solvers, {instances.kind}, infeasible, rows)];
  print_lines(foot);
  out = [out foot];
  write_lines(s.table, out);
  fprintf('\ntable: %s\n', s.table);
  if ~isempty(rows)
    ran = sum(vertcat(rows.ran), 1);
    legend_names = arrayfun(@(k) sprintf('%s (%d run)', sdp_solver_name(s.solvers{k}), ran(k)), ...
                            1:numel(s.solvers), 'UniformOutput', false);
    sdp_profile(vertcat(rows.time), legend_names, s.time_cap, [{s.plot} s.plot_copy]);
    fprintf('profile: %s\n', strjoin([{s.plot} s.plot_copy], ', '));
  end
end

% LINES with the markdown row of CELLS, after a header of NAMES when it is
% the first; ADDED the lines added.
function [lines, added] = with_row(lines, names, cells)
  added = {table_line(cells)};
  if isempty(lines)
    added = [{table_line(names), regexprep(table_line(names), '[^|]+', '---:')} added];
  end
  lines = [lines added];
end

function s = settings(build_dir)
  s.build = kx_absolute_path(build_dir);
  s.bench_dir = fileparts(mfilename('fullpath'));
  s.repo = fileparts(s.bench_dir);
  s.plugins = fullfile(s.build, 'octave');
  s.solver_dir = fullfile(s.repo, 'solver');
  addpath(fullfile(s.repo, 'examples'));
  shared = fullfile(fileparts(s.repo), 'shared');
  s.sdplib = folder_setting('KX_SDPLIB', fullfile(shared, 'sdplib', 'data'));
  s.dimacs = folder_setting('KX_DIMACS', fullfile(shared, 'dimacs'));
  s.sdplib_values = fullfile(s.bench_dir, 'sdp_sdplib_values.md');
  if ~isempty(s.sdplib) && exist(fullfile(fileparts(s.sdplib), 'README.md'), 'file')
    s.sdplib_values = fullfile(fileparts(s.sdplib), 'README.md');
  end
  s.paley = kx_setting('KX_SDP_PALEY', [257 401 601]);
  if strcmp(strtrim(getenv('KX_SDP_PALEY')), 'none')
    s.paley = [];
  end
  s.only = getenv('KX_SDP_ONLY');
  known = {'kxsdp', 'kxsdp_split', 'kxsdp_newton', 'sdpa', 'csdp', 'dsdp', 'cvxopt'};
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
  if kx_setting('KX_SDP_FIXED', 1)
    s.extras = [{'_fixed'} s.extras];
  end
  if isempty(s.kxsdp)
    s.extras = {};
  end
  s.runs = s.solvers;
  for extra = s.extras
    s.runs = [s.runs strcat(s.kxsdp, extra{1})];
  end
  s.packages = struct('sdpa', 'sdpa', 'csdp', 'coinor-csdp', 'dsdp', 'dsdp', 'cvxopt', 'python3-cvxopt');
  % Kept as words, which the results files read back as text; every kxsdp
  % run has the same code.
  s.code = struct();
  fingerprint = ['md5 ' kxsdp_fingerprint(s)];
  for run = s.runs(~cellfun(@isempty, cellfun(@sdp_kxsdp_variant, s.runs, 'UniformOutput', false)))
    s.code.(run{1}) = fingerprint;
  end
  for peer = fieldnames(s.packages)'
    s.versions.(peer{1}) = package_version(s.packages.(peer{1}));
    s.code.(peer{1}) = sprintf('%s %s', s.packages.(peer{1}), s.versions.(peer{1}));
  end
  s.time_cap = kx_setting('KX_SDP_TIME', 600);
  s.memory_cap = kx_setting('KX_SDP_MEMORY', 16);
  s.threads = kx_setting('KX_SDP_THREADS', nproc());
  s.results = getenv('KX_SDP_RESULTS');
  if isempty(s.results)
    s.results = fullfile(s.build, 'bench', 'sdp');
  end
  s.results = kx_absolute_path(s.results);
  s.fresh = kx_setting('KX_SDP_FRESH', 0);
  s.kept = kx_setting('KX_SDP_KEPT', 0);
  s.table = fullfile(s.build, 'bench', 'sdp_table.md');
  s.plot = fullfile(s.build, 'bench', 'sdp_profile.png');
  s.plot_copy = {};
  if ~isempty(getenv('KX_SDP_PLOT'))
    s.plot_copy = {kx_absolute_path(getenv('KX_SDP_PLOT'))};
  end
end

% The result of SOLVER on INSTANCE: the one the results folder keeps when it
% still holds under the current caps, else a new solve, kept there with the
% solver's output (.log). A solver that does not take the instance's file
% gets outcome '-'.
function r = result(s, instance, solver)
  r.outcome = not_taken(instance, solver);
  if ~isempty(r.outcome)
    return;
  end
  stem = fullfile(s.results, sprintf('%s-%s.%s', instance.kind, instance.name, solver));
  file = [stem '.txt'];
  if s.kept
    r.outcome = 'not run';
    if exist(file, 'file')
      kept = sdp_read_pairs(file);
      if isfield(kept, 'code') && strcmp(kept.code, s.code.(solver))
        r = kept;
      end
    end
    return;
  end
  if ~s.fresh && exist(file, 'file')
    r = sdp_read_pairs(file);
    if reusable(r, s, solver)
      return;
    end
  end
  try
    r = sdp_solve(s, instance, solver, [stem '.log']);
  catch err
    % A fault of the bench's own (a file it cannot write): not kept.
    r = struct('outcome', sprintf('failed (%s)', err.message));
    return;
  end
  r.time_cap = s.time_cap;
  r.memory_cap = s.memory_cap;
  r.threads = s.threads;
  r.code = s.code.(solver);
  sdp_write_pairs(file, r);
end

function why = not_taken(instance, solver)
  why = '';
  reads_sdpa = any(strcmp(solver, {'sdpa', 'csdp', 'dsdp'}));
  if (reads_sdpa && instance.soc) || (strcmp(solver, 'cvxopt') && ~instance.soc)
    why = '-';
  elseif reads_sdpa && instance.free
    why = 'skipped (free variables)';
  end
end

function ok = reusable(r, s, solver)
  ok = all(isfield(r, {'outcome', 'wall', 'time_cap', 'memory_cap', 'threads', 'code'})) && ...
       r.threads == s.threads && strcmp(r.code, s.code.(solver));
  if ok
    finished = strcmp(r.outcome, 'ok') && r.wall <= s.time_cap && r.memory_cap <= s.memory_cap;
    ok = finished || (r.time_cap == s.time_cap && r.memory_cap == s.memory_cap);
  end
end

function lines = preface(s, count)
  names = {};
  for solver = s.solvers
    if isfield(s.packages, solver{1})
      names{end + 1} = sprintf('%s %s', sdp_solver_name(solver{1}), s.versions.(solver{1}));
    end
  end
  lines = {sprintf('Solvers: %s; the peers Debian''s, with their default parameters.', ...
                   strjoin([s.kxsdp names], ', ')), ...
           caps_line(s, count), ...
           'Time: reading the file and solving; memory: peak resident set. Error: of the objective against', ...
           'the published value (relative; absolute where it is 0), "mismatch" where a success disagrees.', ...
           'SDPA, CSDP and DSDP read the SDPA files, CVXOPT the files with second-order cones.', ''};
end

function line = caps_line(s, count)
  if s.kept
    line = sprintf('%d instances; the results as kept, with the caps and threads each solve ran with.', count);
  else
    line = sprintf('%d instances; caps per solve: %g s, %g GB; %d threads each.', count, s.time_cap, ...
                   s.memory_cap, s.threads);
  end
end

function text = table_line(cells)
  text = ['| ' strjoin(cells, ' | ') ' |'];
end

function print_lines(lines)
  fprintf('%s\n', lines{:});
end

function write_lines(file, lines)
  mkdir_if_missing(fileparts(file));
  [fid, message] = fopen(file, 'w');
  if fid < 0
    error('bench_sdp: cannot write %s: %s', file, message);
  end
  fprintf(fid, '%s\n', lines{:});
  fclose(fid);
end

% The modules that tune sigma (their names hold "penalty") and those that
% rebalance the data, from the list of modules.
function [penalty, balance] = rules(repo)
  list = fileread(fullfile(repo, 'toolbox', 'private', 'kx_modules.txt'));
  names = regexp(list, '(?m)^kx\w+', 'match');
  penalty = names(~cellfun(@isempty, strfind(names, '_penalty_')));
  balance = names(~cellfun(@isempty, regexp(names, '_balance$', 'once')));
end

% What kxsdp's results depend on: the files of solver/ and of the plug-in
% folder, as one checksum of their contents, each folder's files in the
% order of their names within it (so a copy elsewhere has the same).
function text = kxsdp_fingerprint(s)
  contents = 'find . -type f -print0 | LC_ALL=C sort -z | xargs -0 cat 2>/dev/null';
  [~, text] = system(sprintf('(cd %s && %s; cd %s && %s) | md5sum', sdp_shell_quote(s.solver_dir), contents, ...
                             sdp_shell_quote(s.plugins), contents));
  text = strtok(text);
end

function text = package_version(package)
  [~, text] = system(sprintf('dpkg-query -W -f=''${Version}'' %s 2>/dev/null', package));
  version = regexp(text, '^(?:\d+:)?([0-9.]+)', 'tokens', 'once');
  text = 'not installed';
  if ~isempty(version)
    text = version{1};
  end
end

% The folder the variable NAME names ('none': no folder), else DEFAULT when
% it exists.
function folder = folder_setting(name, default)
  folder = getenv(name);
  if isempty(folder) && exist(default, 'dir')
    folder = default;
  end
  if strcmp(folder, 'none')
    folder = '';
  elseif ~isempty(folder)
    folder = kx_absolute_path(folder);
  end
end

function mkdir_if_missing(folder)
  if ~exist(folder, 'dir')
    mkdir(folder);
  end
end
