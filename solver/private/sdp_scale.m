function scaled = sdp_scale(problem)
% SDP_SCALE  The problem scaled for the iteration: A_s = diag(d) A diag(e),
% b_s = d .* b / beta, c_s = e .* c / gamma, with e one positive number per
% cone (per variable of the free and linear parts), so that every cone is
% mapped onto itself. A few rounds of equilibration (rows and cones to
% comparable norms) end with the rows of A_s at unit norm; beta and gamma
% bring b_s and c_s to unit norm. A solution of the scaled problem gives
% x = beta e .* x_s, y = gamma d .* y_s, z = gamma z_s ./ e.
  rounds = 8;
  cones = problem.cones;
  [rows, cols, values] = find(problem.A);
  rows = rows(:);
  cols = cols(:);
  values = values(:);
  [group, group_size] = cone_groups(cones, cols);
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
end

% The cone of each column index (free and linear variables each their own)
% and the number of entries of each cone.
function [group, group_size] = cone_groups(cones, cols)
  singles = cones.f + cones.l;
  starts = [1:singles, cones.q_start, cones.s_start];
  group_size = [ones(1, singles), cones.q, cones.s .^ 2]';
  [~, group] = histc(cols, [starts, Inf]);
  group = group(:);
end

function v = unit_if_zero(v)
  v(v == 0) = 1;
end
