function scaled = scaling_make(problem, cones, rounds)
% SCALING_MAKE  The problem scaled for the iteration: A_s = diag(d) A
% diag(e), b_s = d .* b / beta, c_s = e .* c / gamma, with e one positive
% number per cone (per variable of the linear part), so that every cone is
% mapped onto itself. ROUNDS of equilibration (rows and cones to
% comparable norms) end with the rows of A_s at unit norm; beta and gamma
% bring b_s and c_s to unit norm. A solution of the scaled problem gives
% x = beta e .* x_s, y = gamma d .* y_s, z = gamma z_s ./ e
% (SCALING_TO_PROBLEM; SCALING_REBALANCE changes beta and gamma during a
% solve). Beside the data: A_s' (At), the product A_s c_s (Ac), and the
% norms of the problem's own b and c that the errors divide by.
  [rows, cols, values] = find(problem.A);
  rows = rows(:);
  cols = cols(:);
  values = values(:);
  group = cone_owner(cones, cols);
  group_size = cones.lengths(:);
  d = ones(problem.m, 1);
  e_group = ones(numel(group_size), 1);
  for round = 1:rounds
    squares = (values .* d(rows) .* e_group(group)) .^ 2;
    d = d ./ sqrt(unit_if_zero(sqrt(accumarray(rows, squares, [problem.m, 1]))));
    squares = (values .* d(rows) .* e_group(group)) .^ 2;
    cone_rms = sqrt(accumarray(group, squares, [numel(group_size), 1]) ./ group_size);
    e_group = e_group ./ sqrt(unit_if_zero(cone_rms));
  end
  squares = (values .* d(rows) .* e_group(group)) .^ 2;
  d = d ./ unit_if_zero(sqrt(accumarray(rows, squares, [problem.m, 1])));

  e = repelem(e_group, group_size);
  e = e(:);
  scaled.d = d;
  scaled.e = e;
  scaled.A = sparse(rows, cols, values .* d(rows) .* e(cols), problem.m, problem.N);
  scaled.At = scaled.A';
  b = d .* problem.b;
  c = e .* problem.c;
  scaled.beta = unit_if_zero(kxfrobenius(b));
  scaled.gamma = unit_if_zero(kxfrobenius(c));
  scaled.b = b / scaled.beta;
  scaled.c = c / scaled.gamma;
  scaled.Ac = scaled.A * scaled.c;
  scaled.norms = struct('b1', 1 + norm(problem.b, 1), 'c1', 1 + norm(problem.c, 1));
end

function v = unit_if_zero(v)
  v(v == 0) = 1;
end
