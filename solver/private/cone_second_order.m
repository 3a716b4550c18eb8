function ops = cone_second_order()
% CONE_SECOND_ORDER  The operations of the second-order part of K: cones
% {(t, u) : norm(u) <= t} of the sizes K.q, self-dual, projected all at
% once by kxlorentz. Each operation takes the part (CONE_LAYOUT) and the
% whole vector, and returns the part's entries.
%
% The interior-point operations (IDENTITY and those after it) work in the
% cones' Jordan algebra: x o z = (x'z, x0 z1 + z0 x1) for x = (x0, x1),
% identity e = (1, 0), J = diag(1, -I), det x = x'Jx. Each cone is scaled
% at its Nesterov-Todd point: W = beta (2 v v' - J) with v'Jv = 1 maps z
% onto W^-1 x (both lambda), so F = W^2 = beta^2 (2 w w' - J), w = v o v,
% takes the dual step to the primal one (dx + F dz = r) and z to x.
  ops = cone_operations(localfunctions());
end

% The sizes, the place of each cone's head t in the part, and the cone of
% each of the part's entries.
function data = layout(cones, part, ~)
  owner = cone_owner(cones, (part.first:part.last)');
  first_cone = owner(1);
  data = struct('sizes', cones.q, 'owner', owner - first_cone + 1, ...
                'heads', reshape(cones.starts(first_cone:owner(end)) - part.first + 1, [], 1));
end

function state = memory(~, ~)
  state = [];
end

function [S, state, spent] = project_dual(part, V, state)
  [S, spent] = projected(part, V(part.first:part.last));
end

% The projection, and the Jacobian's data per cone (t, u) at w: the
% identity inside the cone, 0 inside its polar, else
% 1/2 [1, e'; e, (1 + a) I - a e e'] with e = u / norm(u), a = t / norm(u).
function [P, J, spent] = project(part, W)
  w = W(part.first:part.last);
  owner = part.data.owner;
  heads = part.data.heads;
  tails = w;
  tails(heads) = 0;
  radius = sqrt(accumarray(owner, tails .^ 2));
  t = w(heads);
  inside = radius <= t;
  polar = ~inside & radius <= -t;
  between = ~inside & ~polar;
  direction = tails ./ max(radius(owner), realmin);
  J = struct('inside', inside, 'between', between, 'direction', direction, 'slope', t ./ max(radius, realmin));
  [P, spent] = projected(part, w);
end

function [S, spent] = projected(part, v)
  started = tic;
  S = kxlorentz(part.data.sizes, v);
  spent = instruments_record('kxlorentz', toc(started));
end

function [out, spent] = jacobian_apply(part, J, h)
  spent = [];
  h = h(part.first:part.last);
  owner = part.data.owner;
  heads = part.data.heads;
  head = h(heads);
  tails = h;
  tails(heads) = 0;
  along = accumarray(owner, J.direction .* tails);
  slope = J.slope(owner);
  between = J.between(owner);
  out = h .* J.inside(owner);
  half = ((1 + slope) .* tails + (head(owner) - slope .* along(owner)) .* J.direction) / 2;
  half(heads) = (head + along) / 2;
  out(between) = half(between);
end

% A J A' over the part's rows of At = A': J's diagonal on the tail rows, plus,
% per cone whose J is neither 0 nor I, with h its head row of At and u =
% At_tail' e: ((h + u)(h + u)' - (1 + a) u u') / 2.
function [V, spent] = newton_add(part, J, At, V)
  spent = [];
  At = At(part.first:part.last, :);
  owner = part.data.owner;
  heads = part.data.heads;
  between = J.between(owner);
  tail_weight = double(J.inside(owner));
  tail_weight(between) = (1 + J.slope(owner(between))) / 2;
  tail_weight(heads(J.between)) = 0;
  part_matrix = At' * diagonal(tail_weight) * At;
  rows = find(between);
  rows = rows(~ismember(rows, heads));
  cones_between = find(J.between);
  column = zeros(numel(J.inside), 1);
  column(cones_between) = 1:numel(cones_between);
  E = sparse(rows, column(owner(rows)), J.direction(rows), size(At, 1), numel(cones_between));
  U = At' * E;
  h = At(heads(cones_between), :)';
  V = V + full(part_matrix + ((h + U) * (h + U)' - U * diagonal(1 + J.slope(cones_between)) * U') / 2);
end

function D = diagonal(v)
  D = spdiags(v(:), 0, numel(v), numel(v));
end

% Next to nothing beside A itself.
function flops = newton_flops(~, ~, flops)
end

% The preconditioner's part (CONE_NEWTON_COLUMNS): none; a problem with
% second-order cones keeps sigma A A'.
function weights = newton_weights(~, ~)
  weights = zeros(0, 1);
end

function [B, ok] = newton_columns(~, ~, At, ~, ~, ~, ~)
  B = zeros(size(At, 2), 0);
  ok = false;
end

% norm(u) - t, the largest over the cones.
function worst = violation(part, v)
  v = v(part.first:part.last);
  squares = v .^ 2;
  squares(part.data.heads) = 0;
  worst = max(sqrt(accumarray(part.data.owner, squares)) - v(part.data.heads));
end

% The identity element: each cone's head 1, its tail 0 (degree 1 each).
function [e, degree] = identity(part)
  e = zeros(part.last - part.first + 1, 1);
  e(part.data.heads) = 1;
  degree = 1;
end

% The Nesterov-Todd scaling of each cone at (x, z): with xs = x / sqrt(det
% x) and zs = z / sqrt(det z), w = (xs + J zs) / sqrt(2 (1 + xs'zs)) (det w
% = 1, and (2 w w' - J) zs = xs), its square root v = (w + e) / sqrt(2 (1 +
% w0)), and beta = (det x / det z)^(1/4); ok, whether x and z are interior.
function [S, ok, spent] = scaling(part, x, z, ~)
  spent = [];
  x = x(part.first:part.last);
  z = z(part.first:part.last);
  heads = part.data.heads;
  owner = part.data.owner;
  S = struct('x', x, 'z', z, 'det_x', jordan_det(part, x), 'det_z', jordan_det(part, z));
  ok = all(x(heads) > 0 & z(heads) > 0 & S.det_x > 0 & S.det_z > 0);
  if ~ok
    return;
  end
  root_x = sqrt(S.det_x);
  root_z = sqrt(S.det_z);
  xs = x ./ root_x(owner);
  zs = z ./ root_z(owner);
  scale = sqrt(2 * (1 + accumarray(owner, xs .* zs)));
  S.w = (xs + reflected(part, zs)) ./ scale(owner);
  S.beta = sqrt(root_x ./ root_z);
  shifted = S.w;
  shifted(heads) = shifted(heads) + 1;
  S.v = shifted ./ sqrt(2 * shifted(heads(owner)));
  S.lambda = nt_apply(part, S, z, 1);
end

% F v = beta^2 (2 w (w'v) - J v), cone by cone.
function out = scaling_apply(part, S, v)
  v = v(part.first:part.last);
  owner = part.data.owner;
  along = accumarray(owner, S.w .* v);
  out = S.beta(owner) .^ 2 .* (2 * S.w .* along(owner) - reflected(part, v));
end

% Each cone couples the constraints that reach any of its entries.
function incidence = schur_incidence(part, At)
  owner = part.data.owner;
  cones = sparse(owner, 1:numel(owner), 1, max(owner), numel(owner));
  incidence = (cones * (At(part.first:part.last, :) ~= 0)) ~= 0;
end

% A F A' = sum over cones of beta^2 (2 (A w)(A w)' - A J A'): a diagonal
% part over the rows of At = A' (beta^2 on the tails, -beta^2 on the head)
% and one column A w beta per cone.
function [M, spent] = schur_add(part, S, At, M)
  spent = [];
  At = At(part.first:part.last, :);
  owner = part.data.owner;
  weights = -reflected(part, S.beta(owner) .^ 2);
  columns = At' * sparse(1:numel(owner), owner, S.beta(owner) .* S.w, numel(owner), max(owner));
  M = M + At' * spdiags(weights, 0, numel(weights), numel(weights)) * At + 2 * (columns * columns');
end

% r with dx + F dz = r from lambda o (W^-1 dx + W dz) = target e - lambda o
% lambda - (W^-1 dx_p) o (W dz_p), the last the second-order term of the
% predictor's steps (none: []); without it and with target 0, r = -x.
function r = complementarity(part, S, target, dx, dz)
  if isempty(dx) && target == 0
    r = -S.x;
    return;
  end
  lambda = S.lambda;
  rhs = -jordan_product(part, lambda, lambda);
  heads = part.data.heads;
  rhs(heads) = rhs(heads) + target;
  if ~isempty(dx)
    rhs = rhs - jordan_product(part, nt_apply(part, S, dx(part.first:part.last), -1), ...
                               nt_apply(part, S, dz(part.first:part.last), 1));
  end
  r = nt_apply(part, S, jordan_solve(part, lambda, rhs), 1);
end

% The longest step along d that keeps x (SIDE 'x') or z ('z') in its cones:
% the least positive root of det(v + alpha d) = a alpha^2 + 2 b alpha + c
% (c = det v > 0), c / (sqrt(b^2 - a c) - b) where one exists.
function [alpha, spent] = step_length(part, S, d, side, ~)
  spent = [];
  d = d(part.first:part.last);
  v = S.(side);
  owner = part.data.owner;
  c = S.(['det_' side]);
  a = accumarray(owner, d .* reflected(part, d));
  b = accumarray(owner, v .* reflected(part, d));
  discriminant = b .^ 2 - a .* c;
  hits = a < 0 | (b < 0 & discriminant >= 0);
  alpha = min([Inf; c(hits) ./ (sqrt(discriminant(hits)) - b(hits))]);
end

% det v = t^2 - norm(u)^2 per cone, as (t - norm(u)) (t + norm(u)).
function d = jordan_det(part, v)
  heads = part.data.heads;
  tails = v;
  tails(heads) = 0;
  radius = sqrt(accumarray(part.data.owner, tails .^ 2));
  d = (v(heads) - radius) .* (v(heads) + radius);
end

% J v: the tails negated.
function v = reflected(part, v)
  heads = part.data.heads;
  head = v(heads);
  v = -v;
  v(heads) = head;
end

function p = jordan_product(part, x, z)
  heads = part.data.heads;
  owner = part.data.owner;
  p = x(heads(owner)) .* z + z(heads(owner)) .* x;
  p(heads) = accumarray(owner, x .* z);
end

% u with lambda o u = r: u0 = (l0 r0 - l1'r1) / det lambda, u1 = (r1 - l1 u0) / l0.
function u = jordan_solve(part, lambda, r)
  heads = part.data.heads;
  owner = part.data.owner;
  head = lambda(heads);
  tails = lambda;
  tails(heads) = 0;
  u0 = (head .* r(heads) - accumarray(owner, tails .* r)) ./ jordan_det(part, lambda);
  u = (r - tails .* u0(owner)) ./ head(owner);
  u(heads) = u0;
end

% W u (power 1) or W^-1 u (power -1): beta (2 v v'u - J u), and
% (2 J v v'J u - J u) / beta.
function out = nt_apply(part, S, u, power)
  owner = part.data.owner;
  v = S.v;
  if power < 0
    v = reflected(part, v);
  end
  along = accumarray(owner, v .* u);
  out = (2 * v .* along(owner) - reflected(part, u)) .* S.beta(owner) .^ power;
end
