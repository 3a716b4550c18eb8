function failed = kx_run_tests(plugin_dir)
% KX_RUN_TESTS  Runs every test_*.m suite beside this file against the
% plug-ins in PLUGIN_DIR and prints "N passed, N failed". Returns the
% number of failed checks.
  here = fileparts(mfilename('fullpath'));
  addpath(plugin_dir);
  suites = dir(fullfile(here, 'test_*.m'));
  t = struct('passed', 0, 'failed', 0);
  for k = 1:numel(suites)
    [~, name] = fileparts(suites(k).name);
    try
      t = feval(name, t);
    catch err
      t.failed = t.failed + 1;
      fprintf('FAIL %s stopped: %s\n', name, err.message);
    end
  end
  fprintf('%d passed, %d failed\n', t.passed, t.failed);
  failed = t.failed;
end
