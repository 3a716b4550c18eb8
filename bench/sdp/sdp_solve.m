function r = sdp_solve(s, instance, solver, log_file)
% SDP_SOLVE  One solve of bench_sdp: SOLVER (a kxsdp run that
% SDP_KXSDP_VARIANT names, 'sdpa', 'csdp', 'dsdp' or 'cvxopt') on INSTANCE
% (SDP_INSTANCES) in a process of its own under the caps of the settings S (BENCH_RUN_CAPPED), its output in
% LOG_FILE. R has the fields of BENCH_RUN_CAPPED and, for a run that ended,
% in the convention of the instance's file:
%   status     'solved', 'primal_infeasible', 'dual_infeasible', or the
%              solver's own word for another end
%   objective  the primal objective (SDPA's for an SDPA file, c'x for a
%              SeDuMi file)
%   iter       iterations
%   time       seconds to read the file and solve: the wall clock of the
%              process for the solvers in C, measured inside the process for
%              those in an interpreter (whose start is not the solver's)
%   errors, certificate   SDP_CHECK's, from the x and y the solver returned:
%              kxsdp's process checks them after its timed solve; a peer
%              writes them to a file that SDP_CHECK_RUN reads in a second
%              capped process (its output in LOG_FILE's .check.log)
%   check      'done', or why there are no errors: what the solution file
%              lacks, or the check's process ended by a cap or failed
% A run whose output cannot be read is 'failed (unreadable output)'.
  result_file = fullfile(s.work, [solver '.result']);
  solution_file = fullfile(s.work, [solver '.solution']);
  delete_if_there(log_file);
  delete_if_there(result_file);
  delete_if_there(solution_file);
  [method, held] = sdp_kxsdp_variant(solver);
  if ~isempty(method)
    solver = 'kxsdp';
  end
  switch solver
    case 'kxsdp'
      opts = held_options(s, held);
      opts.verbose = 0;
      opts.method = method;
      call = sprintf('sdp_kxsdp_run(%s, %s, %s);', bench_m_literal(result_file), ...
                     bench_m_literal(sdp_problem_file(s.work, instance, 'native')), bench_m_literal(opts));
      r = bench_run_capped(s, ['cd ' bench_shell_quote(s.work) ' && ' bench_octave_command(s.run_paths, call)], ...
                           log_file);
      r = with_result_file(r, result_file);
    case 'cvxopt'
      r = bench_run_capped(s, sprintf('/usr/bin/python3 %s %s %s %s', ...
                                      bench_shell_quote(fullfile(s.bench_dir, 'sdp_cvxopt.py')), ...
                                      bench_shell_quote(instance.file), bench_shell_quote(result_file), ...
                                      bench_shell_quote(solution_file)), log_file);
      r = with_result_file(r, result_file);
      r = checked(s, r, instance.file, solution_file, 'cvxopt', log_file);
    otherwise
      r = solve_sdpa_file(s, instance, solver, log_file, solution_file);
  end
end

% The options of a kxsdp run that hold HELD: every rule ('all'), a balance
% rule (opts.balance), or one penalty rule (opts.adapt names the others).
function opts = held_options(s, held)
  opts = struct();
  if strcmp(held, 'all')
    opts = struct('adapt', false, 'balance', false);
  elseif any(strcmp(held, s.balance_rules))
    opts.balance = false;
  elseif ~isempty(held)
    opts.adapt = setdiff(s.penalty_rules, held);
  end
end

% The solvers that read SDPA files, run in the work folder: CSDP reads a
% parameter file there when one exists (none does); SDPA reads the bench's,
% which holds SDPA's defaults (Debian's /usr/share/sdpa/param.sdpa) and has
% it print its x and Y to 17 digits and skip its X. Each writes its
% solution to SOLUTION_FILE (SDPA its whole result; DSDP takes at most 40
% characters of the name: the name in the work folder) and states its
% results in its own primal-dual convention; they are turned into SDPA's,
% then into the instance's: the SDPA form of a SeDuMi file has the opposite
% sign and primal and dual traded (KXSDP_WRITE). The check reads the SDPA
% file the solver read, in the convention of its KXSDP_READ form, whose
% primal is SDPA's dual.
function r = solve_sdpa_file(s, instance, solver, log_file, solution_file)
  problem_file = sdp_problem_file(s.work, instance, 'sdpa');
  problem = bench_shell_quote(problem_file);
  prefix = ['cd ' bench_shell_quote(s.work) ' && '];
  [~, name, ending] = fileparts(solution_file);
  switch solver
    case 'sdpa'
      r = bench_run_capped(s, [prefix 'sdpa -ds ' problem ' -o ' bench_shell_quote(solution_file) ' -p ' ...
                               bench_shell_quote(fullfile(s.bench_dir, 'sdp_sdpa.param'))], log_file);
      if strcmp(r.outcome, 'ok')
        r = sdpa_result(r, read_text(solution_file));
      end
    case 'csdp'
      r = bench_run_capped(s, [prefix 'csdp ' problem ' ' bench_shell_quote(solution_file)], log_file);
      r = csdp_result(r, read_text(log_file));
    case 'dsdp'
      r = bench_run_capped(s, [prefix 'dsdp5 ' problem ' -save ' bench_shell_quote([name ending])], log_file);
      if strcmp(r.outcome, 'ok')
        r = dsdp_result(r, read_text(log_file));
      end
  end
  r.time = r.wall;
  r = checked(s, r, problem_file, solution_file, solver, log_file);
  if isfield(r, 'status') && strcmp(instance.kind, 'dimacs')
    r.objective = -r.objective;
    r.status = sdp_swap_infeasible(r.status);
  end
end

% SDPA's phase: pdOPT is solved, an unbounded side or an infeasible one a
% certificate, any other phase (pdFEAS, noINFO, ...) is not solved.
function r = sdpa_result(r, text)
  phase = regexp(text, 'phase\.value\s*=\s*(\w+)', 'tokens', 'once');
  if isempty(phase)
    r.outcome = 'failed (unreadable output)';
    return;
  end
  statuses = struct('pdOPT', 'solved', 'pUNBD', 'dual_infeasible', 'pFEAS_dINF', 'dual_infeasible', ...
                    'dUNBD', 'primal_infeasible', 'pINF_dFEAS', 'primal_infeasible');
  r.status = phase{1};
  if isfield(statuses, phase{1})
    r.status = statuses.(phase{1});
  end
  r.objective = bench_number_after(text, 'objValPrimal\s*=');
  r.iter = bench_number_after(text, 'Iteration\s*=');
end

% CSDP's exit code is its status. Its primal is max tr(F_0 X) s.t.
% tr(F_i X) = c_i, SDPA's dual: its dual objective is SDPA's primal one, its
% "primal infeasible" (1) SDPA's dual infeasible, and the reverse (2).
function r = csdp_result(r, text)
  codes = {'dual_infeasible', 'primal_infeasible', 'partial success', 'max iterations', ...
           'stuck at the edge of primal feasibility', 'stuck at the edge of dual feasibility', ...
           'lack of progress', 'singular X, Z or O', 'NaN or Inf'};
  if r.exit >= 1 && r.exit <= numel(codes) && ~strcmp(r.outcome, 'out of memory')
    r.outcome = 'ok';
    r.status = codes{r.exit};
  elseif strcmp(r.outcome, 'ok')
    r.status = 'solved';
  else
    return;
  end
  r.objective = bench_number_after(text, 'Dual objective value:');
  iterations = regexp(text, 'Iter:\s*(\d+)', 'tokens');
  r.iter = max([NaN str2double([iterations{:}])]);
  if strcmp(r.status, 'solved') && isnan(r.objective)
    r = rmfield(r, 'status');
    r.outcome = 'failed (unreadable output)';
  end
end

% DSDP solves SDPA's primal as its dual, max -c'y: the primal objective is
% minus its "DSDP Solution", and its unbounded side names SDPA's infeasible
% one as it is. A run that stops for another reason says why, or only that
% it finished.
function r = dsdp_result(r, text)
  r.objective = -bench_number_after(text, 'DSDP Solution:');
  reason = regexp(text, 'DSDP Terminated (?:Due to |Due |Because )?([^\n]*)', 'tokens', 'once');
  if ~isempty(strfind(text, 'DSDP Dual Unbounded, Primal Infeasible'))
    r.status = 'dual_infeasible';
  elseif ~isempty(strfind(text, 'DSDP Primal Unbounded, Dual Infeasible'))
    r.status = 'primal_infeasible';
  elseif ~isempty(strfind(text, 'DSDP Converged.'))
    r.status = 'solved';
  elseif ~isempty(reason)
    r.status = lower(strtrim(reason{1}));
  elseif ~isnan(r.objective)
    r.status = 'stopped';
  else
    r = rmfield(r, 'objective');
    r.outcome = 'failed (unreadable output)';
    return;
  end
  iterations = regexp(text, '\n(\d+)\s+[-+0-9.]+e[-+]\d+\s+[-+0-9.]+e[-+]\d+', 'tokens');
  r.iter = max([NaN str2double([iterations{:}])]);
end

% The solver's own result file, for the solvers that write one.
function r = with_result_file(r, result_file)
  if ~strcmp(r.outcome, 'ok')
    return;
  end
  if ~exist(result_file, 'file')
    r.outcome = 'failed (no result)';
    return;
  end
  more = bench_read_pairs(result_file);
  if ~all(isfield(more, {'status', 'objective', 'iter', 'time'})) || ~ischar(more.status)
    r.outcome = 'failed (unreadable output)';
    return;
  end
  r = bench_merge(r, more);
end

% R, of a run that ended, with the errors that SDP_CHECK_RUN recomputes in
% a capped process of its own from the SOLVER's SOLUTION_FILE for the
% problem in PROBLEM_FILE; the solution file is removed afterwards. Its
% output goes beside LOG_FILE, as .check.log. R's status is in SDPA's
% convention for the solvers of SDPA files, whose KXSDP_READ form the check
% takes, with primal and dual traded.
function r = checked(s, r, problem_file, solution_file, solver, log_file)
  if ~strcmp(r.outcome, 'ok')
    return;
  end
  status = r.status;
  if ~strcmp(solver, 'cvxopt')
    status = sdp_swap_infeasible(status);
  end
  if ~exist(solution_file, 'file')
    r.check = 'no solution file';
    return;
  end
  check_file = fullfile(s.work, 'check.result');
  delete_if_there(check_file);
  call = sprintf('sdp_check_run(%s, %s, %s, %s, %s);', bench_m_literal(check_file), ...
                 bench_m_literal(problem_file), bench_m_literal(solution_file), bench_m_literal(solver), ...
                 bench_m_literal(status));
  run = bench_run_capped(s, ['cd ' bench_shell_quote(s.work) ' && ' bench_octave_command(s.run_paths, call)], ...
                         regexprep(log_file, '\.log$', '.check.log'));
  delete(solution_file);
  if strcmp(run.outcome, 'ok') && exist(check_file, 'file')
    r = bench_merge(r, bench_read_pairs(check_file));
  else
    r.check = ['check ' run.outcome];
  end
end

function text = read_text(file)
  text = '';
  if exist(file, 'file')
    text = fileread(file);
  end
end

function delete_if_there(file)
  if exist(file, 'file')
    delete(file);
  end
end
