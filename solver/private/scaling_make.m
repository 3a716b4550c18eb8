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
% norms of the problem's own b and c that the errors divide by (1 + their
% 1-norms and 1 + their 2-norms). Data that
% cannot be scaled in double precision (a row of A whose squares overflow
% or underflow, norms of b and c or their product beyond a double) is an
% error, kxsdp:magnitude.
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
  row_norms = sqrt(accumarray(rows, squares, [problem.m, 1]));
  check_rows(row_norms, rows, values);
  d = d ./ unit_if_zero(row_norms);

  e = repelem(e_group, group_size);
  e = e(:);
  scaled.d = d;
  scaled.e = e;
  scaled.A = sparse(rows, cols, values .* d(rows) .* e(cols), problem.m, problem.N);
  scaled.At = scaled.A';
  b = d .* problem.b;
  c = e .* problem.c;
  scaled.beta = unit_if_zero(vector_norm(b));
  scaled.gamma = unit_if_zero(vector_norm(c));
  scaled.b = b / scaled.beta;
  scaled.c = c / scaled.gamma;
  scaled.Ac = scaled.A * scaled.c;
  scaled.norms = struct('b1', 1 + norm(problem.b, 1), 'c1', 1 + norm(problem.c, 1), ...
                        'b2', 1 + vector_norm(problem.b), 'c2', 1 + vector_norm(problem.c));
  % The errors divide by the norms and the objectives carry beta gamma:
  % beyond a double, every error would be NaN or 0.
  if ~all(isfinite([scaled.norms.b1, scaled.norms.c1, scaled.beta * scaled.gamma]))
    error('kxsdp:magnitude', ['kxsdp: b and c are too large for double precision: with their largest entries ' ...
                              '(%.3g and %.3g), their norms or the scale of the objective overflow; divide them ' ...
                              'by a power of 10.'], max(abs(problem.b)), max(abs(problem.c)));
  end
end

function v = unit_if_zero(v)
  v(v == 0) = 1;
end

% kxfrobenius sums the squares unscaled, which overflow beyond about 1e154
% and lose their digits below about 1e-154: such a vector is measured again
% in units of its largest entry.
function n = vector_norm(v)
  n = kxfrobenius(v);
  largest = max(abs(v));
  if (isinf(n) || n < sqrt(realmin)) && largest > 0 && isfinite(largest)
    n = largest * kxfrobenius(v / largest);
  end
end

% A row of A with entries whose squares leave the range of a double would
% end all zero (or unscaled), a constraint lost; it is refused instead.
function check_rows(row_norms, rows, values)
  stored = accumarray(rows, 1, size(row_norms)) > 0;
  lost = find(stored & ~(row_norms > 0 & isfinite(row_norms)), 1);
  if ~isempty(lost)
    error('kxsdp:magnitude', ['kxsdp: row %d of A cannot be scaled in double precision (its largest entry is ' ...
                              '%.3g); rescale it and its entry of b by a power of 10.'], lost, ...
          max(abs(values(rows == lost))));
  end
end
