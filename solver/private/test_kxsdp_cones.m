function t = test_kxsdp_cones(t)
% The cone layer, kind by kind and all kinds at once, on random points: the
% projections against their definition (in the cone, the Moreau
% decomposition V = S - N with S and N orthogonal, a second projection
% changing nothing), the partial spectrum against the full one, the
% Jacobian against central differences of the projection, the formed
% A J A' against the one applied column by column, the low-rank model of
% A J A' that preconditions CG against its definition, and the violation
% of points outside K.
  tuning = solver_tuning();
  layouts = {
    'free and nonnegative',                   struct('f', 2, 'l', 3)
    'second-order',                           struct('q', [1 3 5])
    'one semidefinite block',                 struct('s', 6)
    'small blocks in one group, a large one', struct('s', [1 3 2 24])
    'blocks of order 1 and 2',                struct('s', [1 1 2])
    'one block of order 1',                   struct('s', 1)
    'every kind',                             struct('f', 1, 'l', 2, 'q', [3 2], 's', [2 3])
  };
  for k = 1:size(layouts, 1)
    [name, K] = layouts{k, :};
    cones = cone_layout(cone_sizes(K), tuning);
    t = check_count(t, covered(cones), sprintf('cones, %s: the parts do not cover x in order', name));
    t = check_dual_projection(t, name, K, cones, symmetric_point(cones, 0));
    for shift = [-1, 1]
      % Shifted, the semidefinite blocks have most eigenvalues on one side,
      % which the Jacobian keeps on the other (its complement form).
      W = symmetric_point(cones, shift);
      t = check_projection(t, sprintf('%s, shifted by %d', name, shift), K, cones, W);
    end
  end
  t = check_partial_spectrum(t, tuning);
  t = check_violation(t, tuning);
end

function ok = covered(cones)
  ends = [0, [cones.parts.last]];
  ok = isequal([cones.parts.first], ends(1:end - 1) + 1) && ends(end) == cones.N;
end

% A random x whose semidefinite blocks are symmetric, plus SHIFT times the
% identity in each block.
function v = symmetric_point(cones, shift)
  v = randn(cones.N, 1);
  v = (v + v(psd_transposed(cones, (1:cones.N)'))) / 2;
  for k = find(strcmp({cones.parts.kind}, 'semidefinite'))
    part = cones.parts(k);
    for g = 1:numel(part.data.groups)
      group = part.data.groups(g);
      M = psd_group_matrix(group, v, part.first - 1) + shift * eye(group.order);
      v(part.first:part.last) = psd_group_store(group, v(part.first:part.last), M);
    end
  end
end

function t = check_dual_projection(t, name, K, cones, V)
  [S, N] = cone_project_dual(cones, V, cone_memory(cones, false));
  scale = norm(V);
  t = check_count(t, norm(S - N - V) <= 1e-14 * scale && abs(S' * N) <= 1e-13 * scale ^ 2, ...
                  sprintf('cones, %s: V = S - N off by %.3g, S''N = %.3g', name, norm(S - N - V), S' * N));
  t = check_count(t, check_cone_distance(K, S, 'dual') <= 1e-13 * scale && ...
                  check_cone_distance(K, N, 'primal') <= 1e-13 * scale, ...
                  sprintf('cones, %s: the dual projection lies %.3g outside K*, its complement %.3g outside K', name, ...
                          check_cone_distance(K, S, 'dual'), check_cone_distance(K, N, 'primal')));
  again = cone_project_dual(cones, S, cone_memory(cones, false));
  t = check_count(t, norm(again - S) <= 1e-13 * scale, sprintf('cones, %s: projecting twice moves S by %.3g', ...
                                                               name, norm(again - S)));
end

function t = check_projection(t, name, K, cones, W)
  [P, D, J] = cone_project(cones, W);
  scale = norm(W);
  t = check_count(t, check_cone_distance(K, P, 'primal') <= 1e-13 * scale && ...
                  check_cone_distance(K, D, 'dual') <= 1e-13 * scale && abs(P' * D) <= 1e-13 * scale ^ 2, ...
                  sprintf('cones, %s: P(W) lies %.3g outside K, P(W) - W %.3g outside K*, their product %.3g', name, ...
                          check_cone_distance(K, P, 'primal'), check_cone_distance(K, D, 'dual'), P' * D));
  h = symmetric_point(cones, 0);
  step = 1e-6;
  difference = (cone_project(cones, W + step * h) - cone_project(cones, W - step * h)) / (2 * step);
  JH = cone_jacobian_apply(cones, J, h);
  t = check_count(t, norm(JH - difference) <= 1e-6 * norm(h), ...
                  sprintf('cones, %s: the Jacobian applied is %.3g from central differences', name, ...
                          norm(JH - difference)));
  % Constraints that reach some cones and not others, symmetric in the
  % semidefinite blocks as kxsdp's data is.
  m = 4;
  At = sprandn(cones.N, m, 0.6);
  At = (At + At(psd_transposed(cones, (1:cones.N)'), :)) / 2;
  At(:, 1) = 0;
  formed = cone_newton_matrix(psd_constraints(cones, At), J, At);
  applied = zeros(m);
  for i = 1:m
    applied(:, i) = At' * cone_jacobian_apply(cones, J, full(At(:, i)));
  end
  t = check_count(t, norm(formed - applied, 'fro') <= 1e-12 * max(1, norm(applied, 'fro')), ...
                  sprintf('cones, %s: A J A'' formed is %.3g from A J A'' applied', name, ...
                          norm(formed - applied, 'fro')));
  t = check_newton_columns(t, name, psd_constraints(cones, At), J, At);
end

% The preconditioner's c A A' + B B' (CONE_NEWTON_COLUMNS) against sigma
% A J A' with J's weights replaced as it replaces them: 1 between near
% eigenvectors, nu where sigma nu is above ratio c, c / sigma elsewhere.
% Only semidefinite blocks with J on its near side and near-far weights
% give one.
function t = check_newton_columns(t, name, cones, J, At)
  sigma = 7;
  ratio = 1.5;
  [B, c] = cone_newton_columns(cones, J, At, sigma, Inf, ratio);
  kinds = {cones.parts.kind};
  % No model without near-far weights to take c from (a block whose
  % eigenvalues are all on one side).
  if ~isequal(kinds, {'semidefinite'}) || any(cellfun(@(j) j.complement, J{1})) || c == 0
    t = check_count(t, isempty(B), sprintf('cones, %s: low-rank columns where J gives none', name));
    return;
  end
  model = J;
  for g = 1:numel(model{1})
    j = model{1}{g};
    weights = j.weights;
    weights(sigma * weights <= ratio * c) = c / sigma;
    r = size(j.Q1, 2);
    s = size(j.Q2, 2);
    model{1}{g} = struct('Q', [j.Q1, j.Q2], 'Omega', [ones(r), weights; weights', c / sigma * ones(s)]);
  end
  part = cones.parts(1);
  expected = zeros(size(At, 2));
  for i = 1:size(At, 2)
    h = full(At(:, i));
    applied = h;
    for g = 1:numel(part.data.groups)
      group = part.data.groups(g);
      Q = model{1}{g}.Q;
      H = psd_group_matrix(group, h, part.first - 1);
      applied = psd_group_store(group, applied, Q * (model{1}{g}.Omega .* (Q' * H * Q)) * Q');
    end
    expected(:, i) = sigma * (At' * applied);
  end
  got = c * (At' * At) + B * B';
  t = check_count(t, norm(got - expected, 'fro') <= 1e-12 * norm(expected, 'fro'), ...
                  sprintf('cones, %s: c A A'' + B B'' is %.3g from sigma A J A'' with its weights', name, ...
                          norm(got - expected, 'fro')));
end

% A block with one negative eigenvalue, then one with one positive: after a
% first full projection has counted them, the partial spectrum of that
% side alone gives the same projection.
function t = check_partial_spectrum(t, tuning)
  n = 24;
  [Q, ~] = qr(randn(n));
  for side = [-1, 1]
    eigenvalues = -side * (1 + rand(n, 1));
    eigenvalues(1) = side * 2;
    V = Q * diag(eigenvalues) * Q';
    V = (V + V') / 2;
    spectrum = struct('negative', Inf, 'positive', Inf, 'partial', true);
    [full_projection, spectrum, full_spent] = psd_project(V, spectrum, tuning.partial_share);
    [partial_projection, ~, partial_spent] = psd_project(V, spectrum, tuning.partial_share);
    modules = instruments_modules();
    used = @(spent) modules(spent(2, :) > 0);
    t = check_count(t, norm(partial_projection - full_projection, 'fro') <= 1e-12 * norm(V, 'fro') && ...
                    isequal(used(full_spent), {'kxspectral'}) && isequal(used(partial_spent), {'kxspectral_range'}), ...
                    sprintf(['cones: the partial spectrum of a block with one eigenvalue of sign %d is %.3g from ' ...
                             'the full one (calls %s, then %s)'], side, ...
                            norm(partial_projection - full_projection, 'fro'), strjoin(used(full_spent)), ...
                            strjoin(used(partial_spent))));
  end
end

function t = check_violation(t, tuning)
  cones = cone_layout(cone_sizes(struct('f', 1, 'l', 2, 'q', [3 2], 's', 2)), tuning);
  cases = {
    'a nonnegative variable at -3',      [-5; -3; 1; 1; 0; 0; 1; 1; 1; 0; 0; 1],   3
    'a cone (1, 2, 0) and a cone (1, 1)', [-5; 0; 1; 1; 2; 0; 1; 1; 1; 0; 0; 1],    1
    'inside K but for the free variable', [-5; 0; 1; 1; 0; 0; 1; 1; 1; 0; 0; 1],    0
  };
  for k = 1:size(cases, 1)
    [what, v, expected] = cases{k, :};
    t = check_count(t, cone_violation(cones, v) == expected, sprintf('cones: the violation of %s is %g, not %g', ...
                                                                     what, cone_violation(cones, v), expected));
  end
end
