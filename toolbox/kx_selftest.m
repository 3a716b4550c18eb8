function failed = kx_selftest(plugin_dir)
%KX_SELFTEST  Checks the kx plug-ins: run it after building them.
%   KX_SELFTEST first checks that every module's name reaches its compiled
%   plug-in; where a help file answers instead (the plug-in is not built, or
%   a help file earlier in the search order shadows it), it says which and
%   how to fix it, and stops there. Then it calls every module as a MATLAB
%   or Octave caller would: its main paths with known results (bit for bit
%   where the module's arithmetic is fixed), every documented message,
%   inputs left unchanged, and the 64-bit LAPACK binding of the two eigen
%   modules. It prints each failed check and ends with the line "N passed,
%   N failed".
%   KX_SELFTEST(DIR) first puts the folder DIR, which holds the plug-ins, at
%   the front of the path.
%   FAILED = KX_SELFTEST(...) returns the number of failed checks.
%
%   The checks are the test_*.m files in the private folder beside this
%   file; each takes and returns the running count of passed and failed
%   checks. Where the conic solver kxsdp is on the path or beside this
%   folder, its own checks (KXSDP_SELFTEST) run after the modules'.
%
%   See also KX_MAKE, KXSDP_SELFTEST.
  if nargin > 0
    addpath(plugin_dir);
  end
  % Every module not reaching its plug-in would fail each of its checks with
  % the same message: one failure each, and no suite run.
  t = struct('passed', 0, 'failed', unresolved_modules());
  if t.failed == 0
    t = run_suites(t);
  end
  fprintf('%d passed, %d failed\n', t.passed, t.failed);
  if nargout > 0
    failed = t.failed;
  end
end

function t = run_suites(t)
  here = fileparts(mfilename('fullpath'));
  suites = dir(fullfile(here, 'private', 'test_*.m'));
  % Where kx_make put the solver beside the toolbox, its checks share the
  % private folder; KXSDP_SELFTEST runs them.
  suites = suites(~strncmp({suites.name}, 'test_kxsdp_', numel('test_kxsdp_')));
  % The checks seed the random generator and set the threads of the host's
  % BLAS; the caller's state and count come back.
  caller_state = rng;
  caller_threads = kxblas_threads();
  for k = 1:numel(suites)
    [~, name] = fileparts(suites(k).name);
    try
      t = feval(name, t);
    catch err
      t.failed = t.failed + 1;
      fprintf('FAIL %s stopped: %s\n', name, err.message);
    end
  end
  rng(caller_state);
  if caller_threads > 0
    kxblas_threads(caller_threads);
  end
  if solver_reachable(here)
    t = kxsdp_selftest(t);
  else
    fprintf('kxsdp: the solver is not beside the toolbox nor on the path; its checks skipped\n');
  end
end

% Whether kxsdp is on the path, or, in a clone, in the folder solver beside
% the toolbox (which then joins the path).
function ok = solver_reachable(toolbox)
  ok = exist('kxsdp_selftest', 'file') == 2;
  solver = fullfile(toolbox, '..', 'solver');
  if ~ok && exist(fullfile(solver, 'kxsdp_selftest.m'), 'file')
    addpath(solver);
    ok = true;
  end
end

% Prints, for every module whose name does not reach a plug-in, the reason,
% then each fix once; returns how many modules that is.
function count = unresolved_modules()
  modules = kx_modules();
  fixes = {};
  count = 0;
  for k = 1:size(modules, 1)
    if exist(modules{k, 1}) ~= 3
      [reason, fix] = kx_plugin_problem(modules{k, 1});
      fprintf('%s\n', reason);
      fixes{end + 1} = fix;
      count = count + 1;
    end
  end
  fixes = unique(fixes);
  for k = 1:numel(fixes)
    fprintf('To fix: %s.\n', fixes{k});
  end
end
