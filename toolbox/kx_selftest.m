function failed = kx_selftest(plugin_dir)
%KX_SELFTEST  Checks the kx plug-ins: run it after building them.
%   KX_SELFTEST calls every module as a MATLAB or Octave caller would: its
%   main paths with known results (bit for bit where the module's arithmetic
%   is fixed), every documented message, inputs left unchanged, and the
%   64-bit LAPACK binding of the two eigen modules. It prints each failed
%   check and ends with the line "N passed, N failed".
%   KX_SELFTEST(DIR) first puts the folder DIR, which holds the plug-ins, at
%   the front of the path.
%   FAILED = KX_SELFTEST(...) returns the number of failed checks.
%
%   The checks are the test_*.m files in the private folder beside this
%   file; each takes and returns the running count of passed and failed
%   checks.
%
%   See also KX_MAKE.
  if nargin > 0
    addpath(plugin_dir);
  end
  here = fileparts(mfilename('fullpath'));
  suites = dir(fullfile(here, 'private', 'test_*.m'));
  t = struct('passed', 0, 'failed', 0);
  % The checks seed the random generator; the caller's state comes back.
  caller_state = rng;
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
  fprintf('%d passed, %d failed\n', t.passed, t.failed);
  if nargout > 0
    failed = t.failed;
  end
end
