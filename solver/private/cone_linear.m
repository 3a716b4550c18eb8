function ops = cone_linear()
% CONE_LINEAR  The operations of the linear part of K: K.f free variables
% (the cone R^f, whose dual cone is {0}) followed by K.l nonnegative ones
% (self-dual). Each operation takes the part (CONE_LAYOUT) and the whole
% vector, and returns the part's entries; CONE_LAYOUT's dispatchers say
% what each computes. The interior-point operations (IDENTITY and those
% after it) leave the free variables out of the complementarity: their z
% is 0, and the method solves for their steps beside y (IPM_SYSTEM).
  ops = cone_operations(localfunctions());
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

function [out, spent] = jacobian_apply(part, J, h)
  spent = [];
  out = h(part.first:part.last);
  nonnegative = part.data.free + 1:numel(out);
  out(nonnegative) = J .* out(nonnegative);
end

% At' diag(j) At over the part's rows of At = A', j 1 on the free variables
% and J on the others.
function [V, spent] = newton_add(part, J, At, V)
  spent = [];
  weights = [ones(part.data.free, 1); J(:)];
  rows = At(part.first:part.last, :);
  V = V + full(rows' * spdiags(weights, 0, numel(weights), numel(weights)) * rows);
end

% Next to nothing beside A itself.
function flops = newton_flops(~, ~, flops)
end

% The preconditioner's part (CONE_NEWTON_COLUMNS): no weights of its own;
% the variables where J is 1 (the free ones and the positive ones) come back
% as columns of A, where the budget holds them.
function weights = newton_weights(~, ~)
  weights = zeros(0, 1);
end

function [B, ok] = newton_columns(part, J, At, sigma, c, budget, ~)
  rows = part.first - 1 + find([true(part.data.free, 1); J(:) > 0]);
  ok = numel(rows) <= budget;
  B = zeros(size(At, 2), 0);
  if ok
    B = sqrt(sigma - c) * full(At(rows, :))';
  end
end

% max(0, -v) over the nonnegative variables.
function worst = violation(part, v)
  worst = max([0; -v(part.first + part.data.free:part.last)]);
end

% The identity element: 1 on each nonnegative variable (a cone of degree 1),
% 0 on the free ones; the largest degree of a cone of the part, 1.
function [e, degree] = identity(part)
  e = ones(part.last - part.first + 1, 1);
  e(1:part.data.free) = 0;
  degree = 1;
end

% F = diag(x ./ z) on the nonnegative variables, which takes the dual step
% to the primal one (dx + F dz = r); ok, whether x and z are interior.
function [S, ok, spent] = scaling(part, x, z, ~)
  nonnegative = part.first + part.data.free:part.last;
  S = struct('x', x(nonnegative), 'z', z(nonnegative));
  S.ratio = S.x ./ S.z;
  ok = all(S.x > 0 & S.z > 0);
  spent = [];
end

function out = scaling_apply(part, S, v)
  out = zeros(part.last - part.first + 1, 1);
  out(part.data.free + 1:end) = S.ratio .* v(part.first + part.data.free:part.last);
end

% Each nonnegative variable couples the constraints of its row of A'.
function incidence = schur_incidence(part, At)
  incidence = At(part.first + part.data.free:part.last, :) ~= 0;
end

% A F A' over the nonnegative rows of At = A'.
function [M, spent] = schur_add(part, S, At, M)
  spent = [];
  rows = At(part.first + part.data.free:part.last, :);
  M = M + rows' * spdiags(S.ratio, 0, numel(S.ratio), numel(S.ratio)) * rows;
end

% r with dx + F dz = r from x .* z = target, linearized, with the product
% of the predictor's steps dx .* dz as its second-order term (none: []).
function r = complementarity(part, S, target, dx, dz)
  r = zeros(part.last - part.first + 1, 1);
  product = S.x .* S.z;
  if ~isempty(dx)
    nonnegative = part.first + part.data.free:part.last;
    product = product + dx(nonnegative) .* dz(nonnegative);
  end
  r(part.data.free + 1:end) = (target - product) ./ S.z;
end

% The longest step along d that keeps x (SIDE 'x') or z ('z') nonnegative.
function [alpha, spent] = step_length(part, S, d, side, ~)
  d = d(part.first + part.data.free:part.last);
  v = S.(side);
  falling = d < 0;
  alpha = min([Inf; -v(falling) ./ d(falling)]);
  spent = [];
end
