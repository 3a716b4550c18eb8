function bench_sdp(build_dir)
% BENCH_SDP  kxsdp's methods beside the interior-point solvers users pick
% today on the public test sets: SDPLIB (SDPA files), the DIMACS set
% (SeDuMi files) and the Lovasz theta programs of Paley graphs. `make
% bench-sdp` runs it (`make bench` too):
%
%   octave-cli --no-gui --quiet --no-history --eval "addpath('bench/harness', 'bench/sdp'); bench_sdp('build')"
%
% kxsdp runs as four solvers: kxsdp (its default, opts.method = 'auto'),
% kxsdp_split ('split'), kxsdp_newton ('newton') and kxsdp_ipm ('ipm',
% run without rules held: it has none). The peers are Debian's:
% SDPA, CSDP and DSDP on the SDPA files (SDPLIB, the Paley graphs, and the
% DIMACS files without second-order cones, written in SDPA's form by
% kxsdp_write; files with free variables are skipped), CVXOPT's conelp on
% the DIMACS files with second-order cones. Every solve runs in a process of
% its own under a time cap (timeout) and a memory cap (ulimit -v) with the
% same number of threads, its wall clock and peak resident set measured by
% /usr/bin/time (BENCH_RUN_CAPPED); one solve at a time. A solve that hits a cap shows as "out
% of time" or "out of memory", one that crashes or whose output cannot be
% read as failed. Time is reading the file and solving (SDP_SOLVE). Each
% result is kept in the results folder and reused by the next run
% (SDP_RESULT; unless KX_SDP_FRESH=1) while the solver is the same (the peer's package version;
% for every kxsdp run the contents of solver/ and of the plug-ins) and so
% are the bench's files that run and check a solve (SDP_SETTINGS): a
% finished one while it fits the caps, any other under the same caps.
%
% Every answer is judged by errors recomputed from what the solver
% returned. kxsdp's process checks its x and y after the timed solve;
% SDPA, CSDP and DSDP write their solution to a file, CVXOPT's script x
% and y to a MAT-file, which a second process under the same caps reads
% (SDP_CHECK_RUN; not part of the solver's time). SDP_CHECK recomputes,
% against the file the solver read in kxsdp_read's form (min c'x s.t.
% A x = b, x in K), the primal residual, the cone violations of x and of
% c - A'y (from y, not from the solver's own slack) and the gap, scaled as
% the DIMACS errors are; for a claimed infeasibility, the certificate's
% conditions once normalised. A solve counts as solved, in the counts and
% the profile, only when its own status says so and these errors, or the
% certificate's violation, are at most KX_SDP_TOL (SDP_VERDICT); a claim
% they do not bear out shows as e.g. "solved, unverified (dual 3.0e-04)",
% one whose solution could not be written or read as "unverified (...)".
%
% Two tables (printed, and written to BUILD/bench/sdp_table.md). The first
% (SDP_ROW): per solver time and memory, status, what the check found
% (recomputed: the largest of the four errors by name, or the certificate's
% violation), and the error of its objective against the published value
% (SDP_OBJECTIVE_ERROR). The second
% (SDP_KXSDP_ROW): per kxsdp run its iterations and time, also with sigma
% held fixed (opts.adapt = false, opts.balance = false) and with the rules
% of KX_SDP_WITHOUT held one at a time, its Newton and CG steps, its share
% of time in the modules and its eigen calls. The counts at the foot
% (SDP_COUNT_LINES); a performance profile (SDP_PROFILE) in
% BUILD/bench/sdp_profile.png.
%
% Settings, from the environment (SDP_SETTINGS; 'none' for a folder or the
% primes: no such instances):
%   KX_SDPLIB       folder of SDPLIB's .dat-s files; the published values    ../shared/sdplib/data
%                   from its ../README.md, else bench/data/                  beside the repository
%   KX_DIMACS       folder of DIMACS .mat.gz files                           ../shared/dimacs
%   KX_SDP_PALEY    the primes q of the Paley graphs                         257 401 601
%   KX_SDP_ONLY     the instances whose name a word of it matches whole      all
%                   as a regular expression, e.g. "theta[1-3] truss.* nb"
%   KX_SDP_SOLVERS  some of kxsdp kxsdp_split kxsdp_newton kxsdp_ipm sdpa    all
%                   csdp dsdp cvxopt
%   KX_SDP_FIXED    1: each kxsdp run also with sigma held fixed             1
%   KX_SDP_WITHOUT  rules (module names): each kxsdp run also with each      none
%                   held in turn, the other rules running
%   KX_SDP_TIME     time cap per solve, seconds                              600
%   KX_SDP_MEMORY   memory cap per solve, GB                                 16
%   KX_SDP_THREADS  OpenMP and OpenBLAS threads per solve                    nproc
%   KX_SDP_TOL      the largest recomputed error of a solved answer, and     1e-6
%                   of a certificate's conditions (the solvers' default)
%   KX_SDP_RESULTS  the results folder                                       BUILD/bench/sdp
%   KX_SDP_FRESH    1: solve again what the results folder holds             0
%   KX_SDP_KEPT     1: solve nothing; the tables of what the results folder   0
%                   holds for the same solvers, whatever its caps and
%                   threads ("not run" where it holds nothing), e.g.
%                   after runs in several processes or with other threads
%   KX_SDP_PLOT     a copy of the profile's PNG                              none
% e.g. KX_SDP_ONLY="theta1 truss1 control1 hinf1 nb" KX_SDP_TIME=60 make bench-sdp
  s = sdp_settings(build_dir);
  mkdir_if_missing(s.results);
  [s.work, cleanup] = bench_temp_folder();  % removed when bench_sdp ends
  instances = sdp_instances(s.sdplib, s.dimacs, s.paley, s.only);
  pub = sdp_published(s.sdplib, s.paley);

  out = preface(s, numel(instances));
  print_lines(out);
  main = {};
  detail = {};
  rows = struct('ran', {}, 'taken', {}, 'solved', {}, 'right', {}, 'time', {});
  infeasible = false(0, 1);
  for instance = instances
    results = struct();
    for solver = s.runs
      results.(solver{1}) = sdp_result(s, instance, solver{1});
    end
    match = strcmp({pub.set}, instance.kind) & strcmp({pub.name}, instance.name);
    [cells, names, rows(end + 1)] = sdp_row(instance, pub(match), results, s.solvers, s.tol);
    [main, added] = with_row(main, names, cells);
    print_lines(added);
    infeasible(end + 1, 1) = any(match) && ~strcmp(pub(match).status, 'solved');
    if ~isempty(s.kxsdp)
      [cells, names] = sdp_kxsdp_row(instance, results, s.kxsdp, s.extras, s.tol);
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
  added = {bench_markdown_row(cells)};
  if isempty(lines)
    added = [bench_markdown_header(names) added];
  end
  lines = [lines added];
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
           'Time: reading the file and solving; memory: peak resident set. Recomputed: from the x and y each', ...
           'solver returned, the largest of the primal residual, the cone violations of x and of c - A''y, and', ...
           sprintf('the gap (DIMACS scaling), or a certificate''s violation; a claim above %g is "unverified".', ...
                   s.tol), ...
           'Error: of the objective against the published value (relative; absolute where it is 0),', ...
           '"mismatch" where a claimed success disagrees.', ...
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

function mkdir_if_missing(folder)
  if ~exist(folder, 'dir')
    mkdir(folder);
  end
end
