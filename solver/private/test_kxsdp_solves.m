function t = test_kxsdp_solves(t)
% The conic solver on small problems with known answers: each cone kind
% alone and all together, theta programs against theta_admm, both kinds of
% infeasibility, and each check of bad input. Every answer is judged on
% the x and y returned and the data (ANSWER_ERRORS), never on the solver's
% own report alone.
  quiet = struct('verbose', 0);

  [A, b, c, K, optimum] = mixed_problem();
  mixed = {A, b, c, K};
  lp = {[1 2], 2, [1; 1], struct('l', 2)};
  soc = {sparse([0 1 0; 0 0 1]), [3; 4], [1 0 0], struct('q', 3)};
  for method = {'split', 'newton', 'auto', 'ipm'}
    opts = struct('verbose', 0, 'method', method{1});
    [x, y, info] = kxsdp(lp{:}, opts);
    t = check_solution(t, [method{1} ': LP'], lp, x, y, info, 1);
    [x, y, info] = kxsdp(soc{:}, opts);
    t = check_solution(t, [method{1} ': second-order cone'], soc, x, y, info, 5);
    [x, y, info] = kxsdp(A', b', c, K, opts);
    t = check_solution(t, [method{1} ': mixed free, linear, second-order and two semidefinite blocks'], mixed, x, ...
                       y, info, optimum);
  end
  [x, y, info] = kxsdp(lp{:});
  t = check_solution(t, 'LP with the default options', lp, x, y, info, 1);
  % c of 1e200: its squares overflow, its scaled copy is the LP's.
  lp_large = {lp{1:2}, 1e200 * lp{3}, lp{4}};
  [x, y, info] = kxsdp(lp_large{:}, quiet);
  t = check_solution(t, 'LP with c of 1e200', lp_large, x, y, info, 1e200);
  % Zero sizes are no cones: the LP again, as two blocks of order 1.
  lp_blocks = {lp{1:3}, struct('q', 0, 's', [1 0 1])};
  [x, y, info] = kxsdp(lp_blocks{:}, quiet);
  t = check_solution(t, 'LP as K.s = [1 0 1]', lp_blocks, x, y, info, 1);
  [x, y, info] = kxsdp(A, b, c, K, struct('verbose', 0, 'method', 'split', 'spectrum', 'full', 'relaxation', 1));
  t = check_solution(t, 'mixed problem, full spectra, no relaxation', mixed, x, y, info, optimum);
  t = check_newton_systems(t, A, b, c, K, optimum);
  t = check_sigma_held(t, A, b, c, K, optimum);
  t = check_newton_finishes(t);
  t = check_unsymmetric_data(t, quiet);
  t = check_theta(t, quiet);
  t = check_sparse_schur(t);

  % Rows of A that are all zero constrain no x: with b ~= 0 the problem is
  % infeasible, y along b the certificate.
  infeasible = {
    'primal_infeasible', 'newton', [1 1],       -1,         [1; 1],     struct('l', 2)
    'dual_infeasible',   'newton', [1 -1],       0,         [-1; 0],    struct('l', 2)
    'dual_infeasible',   'newton', [0 1 0],      1,         [-1; 0; 0], struct('q', 3)
    'primal_infeasible', 'newton', sparse(3, 2), [1; 1; 1], [1; 1],     struct('l', 2)
    'primal_infeasible', 'split',  sparse(3, 2), [1; 1; 1], [1; 1],     struct('l', 2)
    'primal_infeasible', 'split',  [1 2; 0 0],   [2; 1],    [1; 1],     struct('l', 2)
    'primal_infeasible', 'ipm',    [1 1],       -1,         [1; 1],     struct('l', 2)
    'dual_infeasible',   'ipm',    [1 -1],       0,         [-1; 0],    struct('l', 2)
    'dual_infeasible',   'ipm',    [0 1 0],      1,         [-1; 0; 0], struct('q', 3)
  };
  for k = 1:size(infeasible, 1)
    [status, method, A, b, c, K] = infeasible{k, :};
    lastwarn('');
    evalc('[x, y, info] = kxsdp(A, b, c, K, struct(''verbose'', 0, ''method'', method));');
    [~, warned] = lastwarn();
    % The certificate alone, and no objective beside it.
    if strcmp(status, 'primal_infeasible')
      certified = isempty(x) && abs(b' * y - 1) < 1e-12 && all(-A' * y >= -1e-8);
    else
      certified = isempty(y) && abs(c' * x + 1) < 1e-12 && norm(A * x) < 1e-8;
    end
    certified = certified && all(isnan([info.objective, info.pobj, info.dobj]));
    t = check_count(t, strcmp(info.status, status) && strcmp(warned, ['kxsdp:' status]) && certified, ...
                    sprintf('kxsdp: case %d ended %s (warning %s), not a certified %s', k, info.status, warned, status));
  end
  % Free variables alone, one of them left undetermined: the interior-point
  % method's bordered matrix is singular and factored shifted.
  free_only = {[1 1], 2, [1; 1], struct('f', 2)};
  [x, y, info] = kxsdp(free_only{:}, struct('verbose', 0, 'method', 'ipm'));
  t = check_solution(t, 'ipm: two free variables, one constraint', free_only, x, y, info, 2);
  zero_rows = {sparse(3, 2), zeros(3, 1), [1; 1], struct('l', 2)};
  for method = {'split', 'newton', 'ipm'}
    [x, y, info] = kxsdp(zero_rows{:}, struct('verbose', 0, 'method', method{1}));
    t = check_solution(t, [method{1} ': three zero rows of A, b = 0'], zero_rows, x, y, info, 0);
  end

  lastwarn('');
  evalc('[x, y, info] = kxsdp(A, b, c, K, struct(''verbose'', 0, ''method'', ''newton'', ''max_iter'', 3));');
  [~, warned] = lastwarn();
  t = check_count(t, strcmp(info.status, 'max_iter') && strcmp(warned, 'kxsdp:max_iter'), ...
                  sprintf('kxsdp: a solve stopped by max_iter ended %s with warning %s', info.status, warned));

  t = check_bad_input(t);
end

% Solved, and so the answer says: x and y returned meet the tolerance
% (ANSWER_ERRORS), their objectives are the optimum, and the report's
% DIMACS errors meet it and its residuals are those of the answer.
function t = check_solution(t, what, data, x, y, info, optimum)
  [errors, pobj, dobj] = answer_errors(data{:}, x, y);
  near = @(value) abs(value - optimum) <= 1e-5 * (1 + abs(optimum));
  ok = strcmp(info.status, 'solved') && all(errors <= 1e-6) && near(pobj) && near(dobj) && ...
       all(info.dimacs <= 1e-6) && abs(info.pobj - pobj) <= 1e-12 * (1 + abs(pobj)) && ...
       all(abs(abs(info.residuals) - errors([1 3 4])) <= 1e-12);
  t = check_count(t, ok, sprintf(['kxsdp: %s ended %s with c''x = %.10g, b''y = %.10g (optimum %.10g), errors of ' ...
                                  'the answer %s, reported %s and %s'], what, info.status, pobj, dobj, optimum, ...
                                 mat2str(errors, 2), mat2str(info.dimacs, 2), mat2str(info.residuals, 2)));
end

% The errors of the answer x, y to min c'x s.t. A x = b, x in K, measured on
% what a caller gets back: the primal residual and the distances of x to K
% and of c - A'y to K* (CHECK_CONE_DISTANCE), relative to 1 + the 2-norms of
% b and c as the interior-point codes measure them (of c's symmetric part,
% all a symmetric X sees), and the relative gap.
function [errors, pobj, dobj] = answer_errors(A, b, c, K, x, y)
  b = b(:);
  c = c(:);
  if size(A, 1) ~= numel(b)
    A = A';
  end
  pobj = c' * x;
  dobj = b' * y;
  errors = [norm(A * x - b) / (1 + norm(b)), check_cone_distance(K, x, 'primal') / (1 + norm(b)), ...
            check_cone_distance(K, c - A' * y, 'dual') / (1 + norm(symmetric_part(K, c))), ...
            abs(pobj - dobj) / (1 + abs(pobj) + abs(dobj))];
end

% v with each semidefinite block of K replaced by its symmetric part.
function v = symmetric_part(K, v)
  if ~isfield(K, 's')
    return;
  end
  first = numel(v) - sum(K.s .^ 2) + 1;
  for n = K.s(:)'
    block = reshape(v(first:first + n * n - 1), n, n);
    v(first:first + n * n - 1) = reshape((block + block') / 2, [], 1);
    first = first + n * n;
  end
end

% A problem built from a primal-dual pair (x, y, z) that is feasible and
% complementary cone by cone (x'z = 0), so that both are optimal and the
% value is c'x: a free variable, two linear ones, a second-order cone of 3
% and semidefinite blocks of orders 2 and 3 (x and z of rank 1 and 2).
function [A, b, c, K, optimum] = mixed_problem()
  K = struct('f', 1, 'l', 2, 'q', 3, 's', [2 3]);
  Q = [2 -1 2; 2 2 -1; -1 2 2] / 3;
  x = [0.5; 1; 0; sqrt(2); 1; 1; reshape([1 1; 1 1], [], 1); reshape(Q * diag([1 2 0]) * Q', [], 1)];
  z = [0; 0; 2; sqrt(2); -1; -1; reshape([1 -1; -1 1], [], 1); reshape(Q * diag([0 0 3]) * Q', [], 1)];
  % Rows: the free, linear and second-order entries, then each row's
  % semidefinite blocks as symmetric matrices.
  first = [1 0 1 2 0 1; 0 1 0 1 1 0; 2 0 1 0 1 0; 0 0 0 0 0 1];
  block2 = {[1 0; 0 0], [0 1; 1 0], [0 0; 0 1], [1 1; 1 1]};
  block3 = {eye(3), [0 1 0; 1 0 0; 0 0 0], [0 0 2; 0 1 0; 2 0 0], [3 0 0; 0 0 1; 0 1 0]};
  rows = zeros(4, 19);
  for k = 1:4
    rows(k, :) = [first(k, :), block2{k}(:)', block3{k}(:)'];
  end
  A = sparse(rows);
  y = [1; -2; 0.5; 1];
  b = A * x;
  c = A' * y + z;
  optimum = c' * x;
end

% Newton directions from the factor of A J A' and from conjugate gradients
% alone: each way solves the mixed problem (every cone kind, two
% semidefinite blocks projected as one group), each way's steps are the
% ones counted, and the exact directions of the factor take no more Newton
% steps than the inexact ones of CG (a wrongly formed A J A' gives poorer
% directions: with one cone kind's part of it off, 9 or 10 steps, not 6).
function t = check_newton_systems(t, A, b, c, K, optimum)
  steps = struct();
  for system = {'cg', 'factor'}
    opts = struct('verbose', 0, 'method', 'newton', 'newton_system', system{1});
    [x, y, info] = kxsdp(A, b, c, K, opts);
    label = ['newton, ' system{1} ': mixed problem'];
    t = check_solution(t, label, {A, b, c, K}, x, y, info, optimum);
    factored = info.phases.factor;
    t = check_count(t, info.phases.newton > 0 && factored == strcmp(system{1}, 'factor') * info.phases.newton, ...
                    sprintf('kxsdp: %s took %d Newton steps, %d factored', label, info.phases.newton, factored));
    steps.(system{1}) = info.phases.newton;
  end
  t = check_count(t, steps.factor <= steps.cg, sprintf(['kxsdp: the mixed problem took %d Newton steps with the ' ...
                                                        'factor, %d with CG'], steps.factor, steps.cg));
end

% opts.adapt = false holds sigma where opts.sigma puts it through the
% splitting phase, the hand-over and every inner problem and multiplier
% step; without the balance rule nothing rescales it either.
function t = check_sigma_held(t, A, b, c, K, optimum)
  opts = struct('verbose', 0, 'method', 'newton', 'adapt', false, 'balance', false, 'sigma', 2);
  [x, y, info] = kxsdp(A, b, c, K, opts);
  t = check_solution(t, 'newton, sigma held fixed: mixed problem', {A, b, c, K}, x, y, info, optimum);
  t = check_count(t, info.sigma == 2 && info.phases.newton > 0, ...
                  sprintf('kxsdp: sigma held fixed at 2 ended at %g after %d Newton steps', info.sigma, ...
                          info.phases.newton));
end

% A Lyapunov problem: the least largest eigenvalue t of P with M'P + PM
% <= -I, for a stable M whose slowest mode decays at 0.3, so that t =
% 1 / (2 * 0.3). Splitting alone crawls on it (still 1e-5 off after 3000
% iterations); the Newton-type family finishes in about a hundred.
function t = check_newton_finishes(t)
  n = 6;
  M = -diag(logspace(-2, 1, n)) + 0.5 * sin((1:n)' * (1:n) + 1);
  M = M - (max(real(eig(M))) + 0.3) * eye(n);
  [I, J] = find(triu(ones(n)));
  m = numel(I) + 1;
  rows = zeros(m, 2 * n * n);
  for k = 1:m - 1
    E = zeros(n);
    E(I(k), J(k)) = 1;
    E(J(k), I(k)) = 1;
    L = M' * E + E * M;
    rows(k, :) = [L(:)', E(:)'];
  end
  rows(m, :) = [zeros(1, n * n), -reshape(eye(n), 1, [])];
  % y holds P's upper triangle and t: c - A'y = [-I - (M'P + PM); t I - P].
  A = sparse(rows);
  b = [zeros(m - 1, 1); -1];
  c = [reshape(-eye(n), [], 1); zeros(n * n, 1)];
  K = struct('s', [n n]);
  limit = 3000;
  evalc('[~, ~, split] = kxsdp(A, b, c, K, struct(''verbose'', 0, ''method'', ''split'', ''max_iter'', limit));');
  [x, y, info] = kxsdp(A, b, c, K, struct('verbose', 0, 'method', 'newton', 'max_iter', limit));
  t = check_count(t, strcmp(split.status, 'max_iter'), ...
                  sprintf('kxsdp: splitting alone ended %s on the Lyapunov problem', split.status));
  t = check_solution(t, 'newton: the Lyapunov problem', {A, b, c, K}, x, y, info, -5 / 3);
  t = check_count(t, strcmp(info.method, 'split+newton') && info.phases.newton > 0, ...
                  sprintf('kxsdp: the Lyapunov problem ran %s with %d Newton steps', info.method, info.phases.newton));
end

% Semidefinite data written unsymmetrically, as SeDuMi users write it (one
% triangle, or rounding off): a symmetric X sees only its symmetric part,
% which the answer must solve. Each is a 2-by-2 block with a constraint on
% X(1,2), optimum against the symmetric data worked out by hand.
function t = check_unsymmetric_data(t, quiet)
  identity = [1 0 0 1]';
  cases = {
    'X(2,1) = 1 written below the diagonal alone',   [0 1 0 0],         1, identity,     2
    'X(1,2) = 1 above it, c = [1 2; 0 1] above it',  [0 0 1 0],         1, [1 0 2 1]',   4
    'a row unsymmetric by 1e-10',                    [0 1 + 1e-10 1 0], 2, identity,     4 / (2 + 1e-10)
  };
  K = struct('s', 2);
  for k = 1:size(cases, 1)
    [what, A, b, c, optimum] = cases{k, :};
    [x, y, info] = kxsdp(A, b, c, K, quiet);
    t = check_solution(t, what, {A, b, c, K}, x, y, info, optimum);
  end
end

% Thirty blocks of order 2, each with its own constraint trace(X_k) = 1,
% so that the interior-point method's Schur matrix is sparse (diagonal):
% min sum <C_k, X_k> is the sum of the least eigenvalues of the C_k. With
% a free variable u of cost 0 beside the first block's constraint
% (trace(X_1) + u = 1, C_1 positive definite) X_1 = 0 and u = 1 instead,
% and the bordered system is factored sparse too.
function t = check_sparse_schur(t)
  blocks = 30;
  C = arrayfun(@(k) symmetric_random(2), 1:blocks, 'UniformOutput', false);
  C{1} = C{1} - (min(eig(C{1})) - 1) * eye(2);
  traces = kron(speye(blocks), reshape(eye(2), 1, []));
  c = cell2mat(cellfun(@(M) M(:), C, 'UniformOutput', false)');
  least = cellfun(@(M) min(eig(M)), C);
  cases = {
    'thirty blocks', {traces, ones(blocks, 1), c, struct('s', 2 * ones(1, blocks))}, sum(least)
    'thirty blocks and a free variable', ...
        {[sparse(1, 1, 1, blocks, 1), traces], ones(blocks, 1), [0; c], struct('f', 1, 's', 2 * ones(1, blocks))}, ...
        sum(least(2:end))
  };
  for k = 1:size(cases, 1)
    [what, data, optimum] = cases{k, :};
    [x, y, info] = kxsdp(data{:}, struct('verbose', 0, 'method', 'ipm'));
    t = check_solution(t, ['ipm: ' what], data, x, y, info, optimum);
    t = check_count(t, info.phases.sparse == info.phases.ipm && info.phases.ipm > 0, ...
                    sprintf('kxsdp: ipm on %s kept %d of %d Schur matrices sparse', what, info.phases.sparse, ...
                            info.phases.ipm));
  end
end

function M = symmetric_random(n)
  M = randn(n);
  M = M + M';
end

% theta_admm runs kxsdp's splitting method, written out for theta programs
% (kxsdp adds a relaxed step and lets the gap steer sigma): on the same
% program and tolerance both agree on theta, and their iteration counts
% stay within a quarter of each other.
function t = check_theta(t, quiet)
  examples = fullfile(fileparts(mfilename('fullpath')), '..', '..', 'examples');
  if ~exist(examples, 'dir')
    fprintf('kxsdp: no examples folder beside the toolbox (an installed package); the theta checks skipped\n');
    return;
  end
  addpath(examples);
  tol = 1e-8;
  opts = quiet;
  opts.tol = tol;
  opts.method = 'split';
  graphs = {
    'Petersen graph',       theta_graph('petersen')
    '21-cycle',             theta_graph('cycle', 21)
    'Kneser graph K(7, 3)', theta_graph('kneser', 7, 3)
    'Paley graph P(61)',    theta_graph('paley', 61)
  };
  for k = 1:size(graphs, 1)
    [A, b, c, K] = theta_program(graphs{k, 2});
    [~, ~, info] = kxsdp(A, b, c, K, opts);
    [theta, admm] = theta_admm(graphs{k, 2}, struct('tol', tol));
    ratio = admm.iter / info.iter;
    t = check_count(t, strcmp(info.status, 'solved') && strcmp(admm.status, 'solved') && ...
                    abs(-info.pobj - theta) <= 20 * tol * theta && ratio >= 0.8 && ratio <= 1.25, ...
                    sprintf('kxsdp: theta of the %s %.10g (%s, %d iterations), theta_admm %.10g (%s, %d)', ...
                            graphs{k, 1}, -info.pobj, info.status, info.iter, theta, admm.status, admm.iter));
  end
  % At the default tolerance the six DIMACS errors alone, relative to
  % 1 + ||c||_1 = 1 + n^2, passed on these with c - A'y 1.2 and 1.5 times
  % farther from K* than 1e-6 (1 + ||c||_2) allows. Theta of the Kneser
  % graph K(n, k) is nchoosek(n - 1, k - 1).
  answers = {
    'Kneser graph K(7, 3)', theta_graph('kneser', 7, 3), 'auto',  15
    'Petersen graph',       theta_graph('petersen'),     'split', 4
  };
  for k = 1:size(answers, 1)
    [A, b, c, K] = theta_program(answers{k, 2});
    [x, y, info] = kxsdp(A, b, c, K, struct('verbose', 0, 'method', answers{k, 3}));
    t = check_solution(t, sprintf('%s: theta program of the %s', answers{k, [3 1]}), {A, b, c, K}, x, y, info, ...
                       -answers{k, 4});
  end
end

% The theta program of the graph with adjacency matrix G in kxsdp's form:
% min -<J, X>  s.t.  trace(X) = 1,  X(i,j) = 0 for every edge ij,  X psd.
function [A, b, c, K] = theta_program(G)
  n = size(G, 1);
  [i, j] = find(triu(G, 1));
  m = numel(i) + 1;
  A = sparse([ones(1, n), repmat(2:m, 1, 2)], [sub2ind([n n], 1:n, 1:n), sub2ind([n n], i, j)', ...
                                               sub2ind([n n], j, i)'], [ones(1, n), 0.5 * ones(1, 2 * numel(i))], m, n * n);
  b = [1; zeros(m - 1, 1)];
  c = -ones(n * n, 1);
  K = struct('s', n);
end

function t = check_bad_input(t)
  l2 = struct('l', 2);
  cases = {
    'kxsdp: A is 1-by-3, b has 2 entries and K describes 3 variables: A must be 2-by-3 (or 3-by-2).', ...
        {[1 2 3], [1; 2], [1; 1; 1], struct('l', 3)}
    'kxsdp: A is 1-by-2, b has 1 entry and K describes 3 variables: A must be 1-by-3 (or 3-by-1).', ...
        {[1 2], 1, [1; 1; 1], struct('l', 3)}
    'kxsdp: A is 1-by-2, b has 2 entries and K describes 2 variables: A must be 2-by-2.', ...
        {[1 2], [2; 3], [1; 1], l2}
    'kxsdp: c has 3 entries but K describes 2 variables.', {[1 2], 1, [1; 1; 1], l2}
    'kxsdp: K.r is not supported; K may have the fields f (free), l (nonnegative), q and s.', ...
        {[1 2], 1, [1; 1], struct('l', 2, 'r', 3)}
    'kxsdp: b and c are too large for double precision', {[1 2], 2, [1e308; 1e308], l2}
    'kxsdp: b and c are too large for double precision', {[1 2], 2, [realmax; 1], l2}
    'kxsdp: row 1 of A cannot be scaled in double precision', {[1e200 2e200], 2, [1; 1], l2}
    'kxsdp: A holds NaN or Inf.', {[1 NaN], 1, [1; 1], l2}
    'kxsdp: b holds NaN or Inf.', {[1 2], Inf, [1; 1], l2}
    'kxsdp: the problem is empty: it needs at least one constraint and one variable.', {zeros(0, 2), [], [1; 1], l2}
    'kxsdp: K.q must hold sizes, none negative (a 0 is no cone).', {[1 2], 1, [1; 1], struct('q', [2 -1])}
    'kxsdp: unknown option ''tolerance''; the options are', {[1 2], 1, [1; 1], l2, struct('tolerance', 1)}
    'kxsdp: opts.verbose must be 0 or 1 (or false or true).', {[1 2], 1, [1; 1], l2, struct('verbose', 'yes')}
    'kxsdp: opts.log_every must be a whole number of at least 0.', ...
        {[1 2], 1, [1; 1], l2, struct('log_every', -1)}
    'kxsdp: opts.max_iter must be a whole number of at least 1', {[1 2], 1, [1; 1], l2, struct('max_iter', 2.5)}
    'kxsdp: opts.max_iter must be a whole number of at least 1', {[1 2], 1, [1; 1], l2, struct('max_iter', Inf)}
    'kxsdp: opts.adapt must be true, false, a name or a cell array of names among kxsplit_penalty_adapt, ', ...
        {[1 2], 1, [1; 1], l2, struct('adapt', 'kxsplit_balance')}
  };
  for k = 1:size(cases, 1)
    [message, identifier] = deal('');
    try
      kxsdp(cases{k, 2}{:});
    catch err
      [message, identifier] = deal(err.message, err.identifier);
    end
    t = check_count(t, strncmp(message, cases{k, 1}, numel(cases{k, 1})) && strncmp(identifier, 'kxsdp:', 6), ...
                    sprintf('kxsdp: bad input %d gave "%s" (%s), not "%s" (kxsdp:...)', k, message, identifier, ...
                            cases{k, 1}));
  end
end
