function ops = cone_linear()
% CONE_LINEAR  The operations of the linear part of K: K.f free variables
% (the cone R^f, whose dual cone is {0}) followed by K.l nonnegative ones
% (self-dual). Each operation takes the part (CONE_LAYOUT) and the whole
% vector, and returns the part's entries; CONE_LAYOUT's dispatchers say
% what each computes.
  ops = struct('layout', @layout, 'memory', @memory, 'project_dual', @project_dual, 'project', @project, ...
               'jacobian_apply', @jacobian_apply, 'newton_add', @newton_add, 'newton_flops', @newton_flops, ...
               'violation', @violation);
end

function data = layout(cones, ~, ~)
  data = struct('free', cones.f);
end

function state = memory(~, ~)
  state = [];
end

% The dual cone: 0 on the free variables, max(v, 0) on the others.
function [S, state, spent] = project_dual(part, V, state)
  S = zeros(part.last - part.first + 1, 1);
  nonnegative = part.first + part.data.free:part.last;
  S(part.data.free + 1:end) = max(V(nonnegative), 0);
  spent = [];
end

% K itself, and its Jacobian: the identity on the free variables, a 0/1
% diagonal (1 where w > 0) on the others.
function [P, J, spent] = project(part, W)
  P = W(part.first:part.last);
  nonnegative = part.data.free + 1:numel(P);
  J = double(P(nonnegative) > 0);
  P(nonnegative) = max(P(nonnegative), 0);
  spent = [];
end

function out = jacobian_apply(part, J, h)
  out = h(part.first:part.last);
  nonnegative = part.data.free + 1:numel(out);
  out(nonnegative) = J .* out(nonnegative);
end

% At' diag(j) At over the part's rows of At = A', j 1 on the free variables
% and J on the others.
function V = newton_add(part, J, At, V)
  weights = [ones(part.data.free, 1); J(:)];
  rows = At(part.first:part.last, :);
  V = V + full(rows' * spdiags(weights, 0, numel(weights), numel(weights)) * rows);
end

% Next to nothing beside A itself.
function flops = newton_flops(~, ~, flops)
end

% max(0, -v) over the nonnegative variables.
function worst = violation(part, v)
  worst = max([0; -v(part.first + part.data.free:part.last)]);
end
