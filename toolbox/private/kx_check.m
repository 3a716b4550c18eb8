function t = kx_check(t, ok, what)
% KX_CHECK  Counts one check in T; prints WHAT when it failed.
  if isequal(ok, true)
    t.passed = t.passed + 1;
  else
    t.failed = t.failed + 1;
    fprintf('FAIL %s\n', what);
  end
end
