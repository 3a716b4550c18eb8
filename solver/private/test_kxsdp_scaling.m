function t = test_kxsdp_scaling(t)
% The scaled problem against its definition on a problem of every cone
% kind: A_s = diag(d) A diag(e) with e one number per cone, rows of A_s
% and b_s, c_s of unit norm; every kind of vector's units there and back;
% a rebalance that leaves the iterates in the problem's units where they
% were; and residuals and objectives in the problem's units the same
% measured either way.
  tuning = solver_tuning();
  K = struct('f', 1, 'l', 2, 'q', [3 2], 's', [2 3]);
  cones = cone_layout(cone_sizes(K), tuning);
  m = 5;
  A = spdiags(10 .^ (3 * rand(m, 1) - 1), 0, m, m) * sprandn(m, cones.N, 0.7);
  A = (A + A(:, psd_transposed(cones, (1:cones.N)'))) / 2;
  problem = problem_form(A, 100 * randn(m, 1), symmetric(cones, 0.01 * randn(cones.N, 1)), K, tuning);
  s = scaling_make(problem, cones, tuning.scaling_rounds);

  d = s.d;
  e = s.e;
  per_cone = accumarray(cone_owner(cones, (1:cones.N)'), e, [], @(v) max(v) - min(v));
  expected_A = spdiags(d, 0, m, m) * problem.A * spdiags(e, 0, cones.N, cones.N);
  t = check_count(t, norm(s.A - expected_A, 'fro') <= 1e-14 * norm(s.A, 'fro') && all(per_cone == 0) && ...
                  all(abs(sqrt(sum(s.A .^ 2, 2)) - 1) <= 1e-14) && abs(norm(s.b) - 1) <= 1e-15 && ...
                  abs(norm(s.c) - 1) <= 1e-15, 'scaling: A_s, b_s, c_s or e do not hold their definition');

  kinds = {'x', 'y', 'z', 'x_ray', 'y_ray'};
  lengths = [cones.N, m, cones.N, cones.N, m];
  for k = 1:numel(kinds)
    v = randn(lengths(k), 1);
    back = scaling_units(s, kinds{k}, scaling_units(s, kinds{k}, v, 'scaled'), 'problem');
    t = check_count(t, norm(back - v) <= 1e-14 * norm(v), sprintf('scaling: %s there and back is %.3g off', ...
                                                                  kinds{k}, norm(back - v)));
  end

  iterate = struct('x', randn(cones.N, 1), 'multiplier', [], 'A_multiplier', [], 'y', randn(m, 1), ...
                   'z', randn(cones.N, 1), 'Az', [], 'errors', []);
  [x, y, z] = deal(scaling_units(s, 'x', iterate.x, 'problem'), scaling_units(s, 'y', iterate.y, 'problem'), ...
                   scaling_units(s, 'z', iterate.z, 'problem'));
  [moved, iterate] = scaling_rebalance(s, iterate, 3, 0.5);
  t = check_count(t, norm(scaling_units(moved, 'x', iterate.x, 'problem') - x) <= 1e-14 * norm(x) && ...
                  norm(scaling_units(moved, 'y', iterate.y, 'problem') - y) <= 1e-14 * norm(y) && ...
                  norm(scaling_units(moved, 'z', iterate.z, 'problem') - z) <= 1e-14 * norm(z), ...
                  'scaling: a rebalance moved the iterates in the problem''s units');

  % The errors of a point measured in scaled units are those of its image.
  Ax = moved.A * iterate.x;
  dual_residual = moved.At * iterate.y + iterate.z - moved.c;
  errors = errors_dimacs(moved, iterate.x, iterate.y, iterate.z, Ax, dual_residual);
  expected = [norm(problem.A * x - problem.b) / (1 + norm(problem.b, 1)), ...
              norm(problem.At * y + z - problem.c) / (1 + norm(problem.c, 1)), problem.c' * x, problem.b' * y];
  measured = [errors.dimacs([1 3]), errors.pobj, errors.dobj];
  t = check_count(t, all(abs(measured - expected) <= 1e-12 * abs(expected)), ...
                  sprintf('scaling: errors and objectives %s measured scaled, %s in the problem''s units', ...
                          mat2str(measured, 6), mat2str(expected, 6)));
end

function v = symmetric(cones, v)
  v = (v + v(psd_transposed(cones, (1:cones.N)'))) / 2;
end
