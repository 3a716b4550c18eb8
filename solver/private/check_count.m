function t = check_count(t, ok, what)
% CHECK_COUNT  Counts one of the solver's checks in T (fields passed and
% failed); prints WHAT when it failed.
  passed = isequal(ok, true);
  t.passed = t.passed + passed;
  t.failed = t.failed + ~passed;
  if ~passed
    fprintf('FAIL %s\n', what);
  end
end
