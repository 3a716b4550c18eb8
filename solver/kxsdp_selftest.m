function result = kxsdp_selftest(t)
%KXSDP_SELFTEST  Checks the conic solver kxsdp: its parts and whole solves.
%   KXSDP_SELFTEST runs the solver's checks: its cone layer against the
%   definitions of the projections and their Jacobians, its scaling, the
%   interior-point method's Schur matrix and cone operations, its file
%   readers against its writer, and whole solves of small problems with
%   known answers, each judged on the x and y returned. It needs the
%   kx plug-ins on the path. It prints each failed check and ends with the
%   line "N passed, N failed".
%   FAILED = KXSDP_SELFTEST() returns the number of failed checks.
%   T = KXSDP_SELFTEST(T) adds the checks to the running count T (fields
%   passed and failed) and prints no total: KX_SELFTEST runs the solver's
%   checks this way after the modules' own.
%
%   The checks are the test_kxsdp_*.m files in the private folder beside this
%   file; each takes and returns the running count.
%
%   See also KXSDP, KX_SELFTEST.
  total = nargin == 0;
  if total
    t = struct('passed', 0, 'failed', 0);
  end
  here = fileparts(mfilename('fullpath'));
  suites = dir(fullfile(here, 'private', 'test_kxsdp_*.m'));
  % The checks draw random problems from one seed; the caller's state of the
  % generator comes back.
  caller_state = rng;
  for k = 1:numel(suites)
    [~, name] = fileparts(suites(k).name);
    rng(1);
    try
      t = feval(name, t);
    catch err
      t.failed = t.failed + 1;
      fprintf('FAIL %s stopped: %s\n', name, err.message);
    end
  end
  rng(caller_state);
  if total
    fprintf('%d passed, %d failed\n', t.passed, t.failed);
    if nargout > 0
      result = t.failed;
    end
  else
    result = t;
  end
end
