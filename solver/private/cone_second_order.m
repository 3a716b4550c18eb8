function ops = cone_second_order()
% CONE_SECOND_ORDER  The operations of the second-order part of K: cones
% {(t, u) : norm(u) <= t} of the sizes K.q, self-dual, projected all at
% once by kxlorentz. Each operation takes the part (CONE_LAYOUT) and the
% whole vector, and returns the part's entries.
  ops = struct('layout', @layout, 'memory', @memory, 'project_dual', @project_dual, 'project', @project, ...
               'jacobian_apply', @jacobian_apply, 'newton_add', @newton_add, 'newton_flops', @newton_flops, ...
               'violation', @violation);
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

function out = jacobian_apply(part, J, h)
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
function V = newton_add(part, J, At, V)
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

% norm(u) - t, the largest over the cones.
function worst = violation(part, v)
  v = v(part.first:part.last);
  squares = v .^ 2;
  squares(part.data.heads) = 0;
  worst = max(sqrt(accumarray(part.data.owner, squares)) - v(part.data.heads));
end
