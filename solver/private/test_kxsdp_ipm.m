function t = test_kxsdp_ipm(t)
% The interior-point method's parts: the Schur matrix of the semidefinite
% blocks as PSD_SCHUR forms it, each way of forming a constraint's row
% forced in turn and as PSD_SCHUR_PLAN mixes them, against
% trace(A_i P A_j Q) summed naively over the blocks, dense and sparse; and
% the cone layer's interior-point operations on a point of every cone
% kind, both scalings: F takes z to x, the predictor's right-hand side is
% -x, A F A' formed equals A F A' applied column by column, and each
% kind's step length ends on the boundary of K, and a limit on it changes
% nothing below the limit; and the Newton system's solution under a
% shifted factor.
  tuning = solver_tuning();
  [cones, At] = semidefinite_data(tuning);
  part = cones.parts(1);
  m = size(At, 2);
  [left, right] = deal(cell(1, numel(part.data.touch)));
  for k = 1:numel(part.data.touch)
    n = part.data.touch(k).order;
    [left{k}, right{k}] = deal(positive_definite(n), positive_definite(n));
  end
  % The costs of a gathered entry, a constraint formed alone and a sparse
  % product's nonzero that force each way.
  ways = {
    'as planned',          tuning.schur_gather_flops, tuning.schur_call_flops, tuning.schur_sparse_flops
    'every row densely',   Inf,                       Inf,                     tuning.schur_sparse_flops
    'every row low-rank',  Inf,                       0,                       tuning.schur_sparse_flops
    'every row in kernel', 0,                         Inf,                     0
  };
  for w = 1:size(ways, 1)
    forced = tuning;
    [forced.schur_gather_flops, forced.schur_call_flops, forced.schur_sparse_flops] = ways{w, 2:4};
    for same = [false, true]
      plan = psd_schur_plan(part.data.touch, 8 - 4 * same, forced);
      [Q, given] = deal(right);
      if same
        [Q, given] = deal(left, {});
      end
      expected = naive_schur(part.data.touch, left, Q, m);
      for start = {zeros(m), sparse(m, m)}
        M = psd_schur(plan, left, given, start{1});
        t = check_count(t, issparse(M) == issparse(start{1}) && ...
                        norm(full(M) - expected, 'fro') <= 1e-12 * norm(expected, 'fro'), ...
                        sprintf('ipm: the Schur matrix formed %s (P = Q: %d, sparse: %d) is %.3g from the naive one', ...
                                ways{w, 1}, same, issparse(start{1}), norm(full(M) - expected, 'fro')));
      end
    end
  end
  t = check_operations(t, tuning);
  t = check_shifted_solve(t, tuning);
end

% A Schur matrix as the last iterations leave it: rounding has made it
% indefinite (two eigenvalues of -1e-13), so its factor is of a shifted
% matrix, and the solution is large along the eigenvalues near the shift
% (1e-13 to 1e-10), as dy is there. Refinement against that factor stalled
% at 3e-7 of the right-hand side, which the primal step then lost. The same
% matrix with its rows and columns scaled by d from 1 to 1e-2, as scaling
% leaves a problem's constraints, is measured in the problem's own rows
% (weights 1 ./ d): GMRES on the scaled residual alone left 2e-7 there
% while the scaled rows held 8e-9.
function t = check_shifted_solve(t, tuning)
  m = 40;
  [Q, ~] = qr(sin((1:m)' * (1:m)));
  lambda = [ones(1, 20), logspace(-13, -10, 18), -1e-13, -1e-13]';
  for smallest = [1, 1e-2]
    d = logspace(0, log10(smallest), m)';
    M = d .* (Q * diag(lambda) * Q') .* d';
    M = (M + M') / 2;
    h = M * ((Q * (1 ./ sqrt(abs(lambda)))) ./ d);
    system = ipm_system(M, zeros(m, 0), 1 ./ d, tuning);
    dy = ipm_solve(system, h, zeros(0, 1), tuning);
    residual = norm((h - M * dy) ./ d) / norm(h ./ d);
    t = check_count(t, system.shifted && residual <= 1e-8, ...
                    sprintf(['ipm: a shifted factor''s solution leaves %.3g of the right-hand side in the ' ...
                             'unscaled rows (rows scaled down to %g; shifted: %d)'], residual, smallest, system.shifted));
  end
end

% Two blocks, one of them a group of small ones, reached by constraints of
% every density: a few filling their block, some on a few of its rows,
% many on one or two entries, some on none.
function [cones, At] = semidefinite_data(tuning)
  cones = cone_layout(cone_sizes(struct('s', [7 2 3])), tuning);
  m = 14;
  At = sparse(cones.N, m);
  density = [1, 1, 0.3, 0.3, 0.1, 0.1, 0.05 * ones(1, m - 6)];
  for j = 1:m
    At(:, j) = sprandn(cones.N, 1, density(j));
  end
  At = (At + At(psd_transposed(cones, (1:cones.N)'), :)) / 2;
  At(:, end) = 0;
  cones = psd_constraints(cones, At);
end

function M = naive_schur(touch, left, right, m)
  M = zeros(m);
  for k = 1:numel(touch)
    n = touch(k).order;
    for i = 1:numel(touch(k).columns)
      Ai = reshape(full(touch(k).entries(:, i)), n, n);
      for j = 1:numel(touch(k).columns)
        Aj = reshape(full(touch(k).entries(:, j)), n, n);
        columns = touch(k).columns([i j]);
        M(columns(1), columns(2)) = M(columns(1), columns(2)) + trace(Ai * left{k} * Aj * right{k});
      end
    end
  end
end

function P = positive_definite(n)
  P = randn(n);
  P = P * P' + n * eye(n);
end

% The operations through the cone layer's dispatchers on K of every kind,
% at an interior point whose semidefinite blocks are far from multiples
% of I.
function t = check_operations(t, tuning)
  K = struct('f', 1, 'l', 2, 'q', [3 2], 's', [2 3]);
  cones = cone_layout(cone_sizes(K), tuning);
  m = 4;
  At = sprandn(cones.N, m, 0.6);
  At = (At + At(psd_transposed(cones, (1:cones.N)'), :)) / 2;
  x = interior_point(cones);
  z = interior_point(cones);
  free = 1:cones.f;
  for direction = {'hkm', 'nt'}
    cones = cone_schur_layout(cones, At, direction{1}, tuning);
    [S, ok] = cone_scaling(cones, x, z, direction{1});
    label = ['ipm, ' direction{1} ': '];
    nonfree = cones.f + 1:cones.N;
    Fz = cone_scaling_apply(cones, S, z);
    r = cone_complementarity(cones, S, 0, [], []);
    t = check_count(t, ok && norm(Fz(nonfree) - x(nonfree)) <= 1e-12 * norm(x) && all(Fz(free) == 0) && ...
                    norm(r(nonfree) + x(nonfree)) <= 1e-14 * norm(x) && all(r(free) == 0), ...
                    sprintf('%sF z is %.3g from x, the predictor''s right-hand side %.3g from -x', label, ...
                            norm(Fz(nonfree) - x(nonfree)), norm(r(nonfree) + x(nonfree))));
    M = cone_schur_matrix(cones, S, At);
    applied = zeros(m);
    for j = 1:m
      applied(:, j) = At' * cone_scaling_apply(cones, S, full(At(:, j)));
    end
    t = check_count(t, norm(full(M) - applied, 'fro') <= 1e-12 * norm(applied, 'fro'), ...
                    sprintf('%sA F A'' formed is %.3g from A F A'' applied', label, norm(full(M) - applied, 'fro')));
    t = check_step_lengths(t, label, K, cones, S, x, z, direction{1});
  end
end

% Along a direction within one part at a time, each way, the step length
% that part's kind computes: just short of it x stays interior, just past
% it x lies outside K (or, where it is Inf, x stays in K however far).
function t = check_step_lengths(t, label, K, cones, S, x, z, direction)
  for part = cones.parts
    for way = [-1, 1]
      d = zeros(cones.N, 1);
      d(part.first:part.last) = way * randn(part.last - part.first + 1, 1);
      d = symmetric(cones, d);
      alpha = cone_step_length(cones, S, d, 'x');
      if isinf(alpha)
        ok = check_cone_distance(K, x + 1e6 * d, 'primal') == 0;
      else
        [~, inside] = cone_scaling(cones, x + (1 - 1e-9) * alpha * d, z, direction);
        ok = inside && check_cone_distance(K, x + (1 + 1e-6) * alpha * d, 'primal') > 0;
      end
      t = check_count(t, ok, sprintf('%sthe %s part''s step length %.6g does not end on the boundary', label, ...
                                     part.kind, alpha));
      % A caller's limit changes nothing below it.
      for limit = [0.5, 2] * min(alpha, 1e6)
        capped = min(limit, cone_step_length(cones, S, d, 'x', limit));
        t = check_count(t, abs(capped - min(limit, alpha)) <= 1e-12 * limit, ...
                        sprintf('%sthe %s part''s step length under a limit of %.6g is %.6g, not %.6g', label, ...
                                part.kind, limit, capped, min(limit, alpha)));
      end
    end
  end
end

function v = interior_point(cones)
  v = randn(cones.N, 1);
  for part = cones.parts
    entries = part.first:part.last;
    switch part.kind
      case 'linear'
        v(entries(part.data.free + 1:end)) = 0.1 + rand(numel(entries) - part.data.free, 1);
      case 'second_order'
        w = v(entries);
        heads = part.data.heads;
        tails = w;
        tails(heads) = 0;
        w(heads) = sqrt(accumarray(part.data.owner, tails .^ 2)) + 0.1 + rand(numel(heads), 1);
        v(entries) = w;
      case 'semidefinite'
        for group = part.data.groups
          B = randn(group.order);
          v(entries) = psd_group_store(group, v(entries), B * B' + 0.1 * eye(group.order));
        end
    end
  end
end

function v = symmetric(cones, v)
  v = (v + v(psd_transposed(cones, (1:cones.N)'))) / 2;
end
