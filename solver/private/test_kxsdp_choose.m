function t = test_kxsdp_choose(t)
% The family 'auto' runs (METHOD_CHOOSE) on hand-made layouts: a small
% problem goes to 'ipm'; one whose Schur matrix exceeds the memory bound,
% whose predicted time exceeds the limit, or whose cones are second-order
% without a semidefinite block, to 'newton'; a sparse Schur matrix is
% predicted from its factor's pattern, not as a dense one; free variables
% border M and take an LU factor. And a whole solve under 'auto' says in
% info.method which family ran, and goes on with 'newton' where 'ipm'
% stalls.
  tuning = solver_tuning();
  blocks = 300;
  traces = kron(speye(blocks), reshape(eye(2), 1, []));
  lp = problem_form([1 2], 2, [1; 1], struct('l', 2), tuning);
  theta = problem_form(theta_rows(12), [1; zeros(12, 1)], -ones(144, 1), struct('s', 12), tuning);
  diagonal = problem_form(traces, ones(blocks, 1), ones(4 * blocks, 1), struct('s', 2 * ones(1, blocks)), tuning);
  bordered = problem_form([1 1 2], 2, [0; 1; 1], struct('f', 1, 'l', 2), tuning);
  cone = problem_form([1 0 0], 1, [0; 1; 1], struct('q', 3), tuning);
  mixed = problem_form([1 0 0 1 0 0 1], 1, [0; 1; 1; 1; 0; 0; 1], struct('q', 3, 's', 2), tuning);
  slow = tuning;
  slow.auto_ipm_seconds = 0;
  cases = {
    % what                                problem   tuning  memory  method
    'a small LP',                         lp,       tuning, Inf,    'ipm'
    'a theta program',                    theta,    tuning, Inf,    'ipm'
    'a theta program, M beyond memory',   theta,    tuning, 1e3,    'newton'
    'a theta program, beyond the time',   theta,    slow,   Inf,    'newton'
    '300 blocks of order 2',              diagonal, tuning, Inf,    'ipm'
    'a second-order cone',                cone,     tuning, Inf,    'newton'
    'a second-order cone and a block',    mixed,    tuning, Inf,    'ipm'
  };
  for k = 1:size(cases, 1)
    [what, problem, given, memory, expected] = cases{k, :};
    [method, prediction] = method_choose(problem, given, memory);
    t = check_count(t, strcmp(method, expected), sprintf('auto: %s (%.3g bytes, %.3g s predicted) chose %s, not %s', ...
                                                        what, prediction.bytes, prediction.seconds, method, expected));
  end

  % Three hundred constraints, each on its own block: M is diagonal, its
  % factor too.
  [~, prediction] = method_choose(diagonal, tuning, Inf);
  t = check_count(t, prediction.bytes == 8 * 2 * blocks && prediction.flops.factor == blocks, ...
                  sprintf('auto: a diagonal Schur matrix of order %d predicted at %g bytes and %g flops', blocks, ...
                          prediction.bytes, prediction.flops.factor));
  [~, prediction] = method_choose(bordered, tuning, Inf);
  t = check_count(t, prediction.bytes == 16 * 2 ^ 2 && prediction.flops.factor == 2 * 2 ^ 3 / 3, ...
                  sprintf('auto: a free variable beside one constraint predicted at %g bytes and %g flops', ...
                          prediction.bytes, prediction.flops.factor));
  % The memory bound read from the host is positive and finite.
  [~, prediction] = method_choose(lp, tuning);
  t = check_count(t, prediction.memory > 0 && isfinite(prediction.memory), ...
                  sprintf('auto: a memory bound of %g bytes', prediction.memory));

  [~, ~, info] = kxsdp([1 2], 2, [1; 1], struct('l', 2), struct('verbose', 0));
  t = check_count(t, strcmp(info.method, 'ipm'), sprintf('auto: a small LP ran %s, not ipm', info.method));

  % min 2 X23 s.t. X11 = 0, X13 = 0, X22 = 1 is unbounded along X33 >=
  % X23^2 with no certificate of it: the interior-point iterates stall, and
  % 'auto' goes on with the Newton family.
  unbounded = {sparse([1, 2, 2, 3], [1, 3, 7, 5], 1, 3, 9), [0; 0; 1], full(sparse([6, 8], 1, 1, 9, 1)), ...
               struct('s', 3)};
  quiet = struct('verbose', 0, 'max_iter', 60);
  ipm = setfield(quiet, 'method', 'ipm');
  evalc('[~, ~, alone] = kxsdp(unbounded{:}, ipm);');
  evalc('[~, ~, info] = kxsdp(unbounded{:}, quiet);');
  t = check_count(t, strcmp(alone.status, 'stalled') && strcmp(info.method, 'ipm+split+newton') && ...
                  info.phases.ipm == alone.iter, ...
                  sprintf('auto: ipm ended %s after %d iterations, auto ran %s after %d', alone.status, alone.iter, ...
                          info.method, info.phases.ipm));
end

% The constraints of the Lovasz theta program of a cycle of order n:
% trace(X) = 1 and X_ij = 0 on its edges, as rows of A.
function A = theta_rows(n)
  edges = [1:n; [2:n, 1]]';
  A = sparse(1 + numel(edges(:, 1)), n * n);
  A(1, :) = reshape(eye(n), 1, []);
  for e = 1:size(edges, 1)
    [i, j] = deal(edges(e, 1), edges(e, 2));
    A(1 + e, [(j - 1) * n + i, (i - 1) * n + j]) = 1;
  end
end
