function ops = cone_semidefinite()
% CONE_SEMIDEFINITE  The operations of the semidefinite part of K: blocks
% of the orders K.s, self-dual, each stored as its full symmetric matrix
% column by column and projected in the groups of PSD_GROUPS, one
% eigendecomposition a group. Each operation takes the part (CONE_LAYOUT)
% and the whole vector, and returns the part's entries.
%
% The interior-point operations (IDENTITY and those after it) scale each
% group at (X, Z) as PSD_SCALING says (HKM or Nesterov-Todd); the Schur
% matrix is formed block by block (PSD_SCHUR, as PSD_SCHUR_PLAN chose for
% each constraint); step lengths come from the least eigenvalues
% (PSD_STEP_LENGTH).
  ops = cone_operations(localfunctions());
end

% The groups, the share of a block's order below which its partial
% spectrum is computed, and, once PSD_CONSTRAINTS has seen A, the
% constraints that reach each block (touch).
function data = layout(cones, ~, tuning)
  data = struct('orders', cones.s, 'groups', psd_groups(cones.s, tuning), 'partial_share', tuning.partial_share, ...
                'touch', []);
end

% Each group's eigenvalue counts on either side of 0 at the last iterate,
% which predict the next ones (none yet); partial false keeps every
% projection on the full spectrum.
function state = memory(part, partial)
  state = repmat(struct('negative', Inf, 'positive', Inf, 'partial', partial), 1, numel(part.data.groups));
end

% The projections and the Jacobian's application return the part as its
% groups' entries one after another (JOINED): a single block's result is
% then the part itself, not copied into a vector of zeros made for it, an
% array of the block's size fewer in memory and in traffic at every
% projection and CG step.
function [S, state, spent] = project_dual(part, V, state)
  base = part.first - 1;
  pieces = cell(numel(part.data.groups), 1);
  spent = [];
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    [S_group, state(k), group_spent] = psd_project(psd_group_matrix(group, V, base), state(k), ...
                                                   part.data.partial_share);
    pieces{k} = psd_group_entries(group, S_group);
    spent = instruments_sum(spent, group_spent);
  end
  S = joined(pieces);
end

function [P, J, spent] = project(part, W)
  base = part.first - 1;
  pieces = cell(numel(part.data.groups), 1);
  J = cell(1, numel(part.data.groups));
  spent = [];
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    [S_group, J{k}, group_spent] = psd_derivative(psd_group_matrix(group, W, base));
    pieces{k} = psd_group_entries(group, S_group);
    spent = instruments_sum(spent, group_spent);
  end
  P = joined(pieces);
end

function [out, spent] = jacobian_apply(part, J, h)
  base = part.first - 1;
  pieces = cell(numel(part.data.groups), 1);
  spent = [];
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    [JH, group_spent] = psd_jacobian_apply(J{k}, psd_group_matrix(group, h, base));
    pieces{k} = psd_group_entries(group, JH);
    spent = instruments_sum(spent, group_spent);
  end
  out = joined(pieces);
end

% The part's entries from its groups' (PSD_GROUP_ENTRIES), in order; one
% group's as they are.
function v = joined(pieces)
  if isscalar(pieces)
    v = pieces{1};
  else
    v = vertcat(pieces{:});
  end
end

function [V, spent] = newton_add(part, J, ~, V)
  spent = [];
  for block = part.data.touch
    columns = block.columns;
    [block_V, block_spent] = psd_newton_block(J{block.group}, block);
    V(columns, columns) = V(columns, columns) + block_V;
    spent = instruments_sum(spent, block_spent);
  end
end

% Forming: per block, the products of its constraints with the near
% eigenvectors (r of them) and the sum over their rows (PSD_NEWTON_BLOCK);
% applying: about 8 n^2 r per group (PSD_JACOBIAN_APPLY).
function flops = newton_flops(part, J, flops)
  for block = part.data.touch
    group_order = part.data.groups(block.group).order;
    r = size(J{block.group}.Q1, 2) * block.order / group_order;
    t = numel(block.columns);
    flops(1) = flops(1) + 2 * r * (nnz(block.entries) + block.order ^ 2 * t + block.order * t ^ 2);
  end
  for k = 1:numel(part.data.groups)
    flops(2) = flops(2) + 8 * part.data.groups(k).order ^ 2 * size(J{k}.Q1, 2);
  end
end

% The preconditioner's part (CONE_NEWTON_COLUMNS): the near-far weights of
% every group, and the columns of PSD_NEWTON_COLUMNS.
function weights = newton_weights(~, J)
  weights = cell2mat(cellfun(@(j) j.weights(:), J(:), 'UniformOutput', false));
end

function [B, ok] = newton_columns(part, J, At, sigma, c, budget, ratio)
  [B, ok] = psd_newton_columns(J, part.data.touch, size(At, 2), sigma, c, budget, ratio);
end

% The blocks of the iterates are products B B', psd by construction.
function worst = violation(~, ~)
  worst = 0;
end

% The identity element: each block I (degree its order).
function [e, degree] = identity(part)
  e = zeros(part.last - part.first + 1, 1);
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    e = psd_group_store(group, e, eye(group.order));
  end
  degree = max(part.data.orders);
end

function [S, ok, spent] = scaling(part, x, z, direction)
  base = part.first - 1;
  S = cell(1, numel(part.data.groups));
  spent = [];
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    [S{k}, ok, group_spent] = psd_scaling(psd_group_matrix(group, x, base), psd_group_matrix(group, z, base), ...
                                          direction);
    spent = instruments_sum(spent, group_spent);
    if ~ok
      return;
    end
  end
end

function out = scaling_apply(part, S, v)
  base = part.first - 1;
  out = zeros(part.last - base, 1);
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    out = psd_group_store(group, out, psd_scaling_apply(S{k}, psd_group_matrix(group, v, base)));
  end
end

% Each block couples every constraint that reaches it.
function incidence = schur_incidence(part, At)
  touch = part.data.touch;
  blocks = arrayfun(@(b, k) k * ones(1, numel(b.columns)), touch, 1:numel(touch), 'UniformOutput', false);
  incidence = sparse([blocks{:}], [touch.columns], true, numel(touch), size(At, 2));
end

% Each block's <A_i, P A_j Q> with its part of the group's scaling
% matrices P and Q (PSD_SCALING; Q = P for Nesterov-Todd's).
function [M, spent] = schur_add(part, S, ~, M)
  touch = part.data.touch;
  left = cell(1, numel(touch));
  right = {};
  for k = 1:numel(touch)
    group = S{touch(k).group};
    rows = touch(k).rows;
    left{k} = group.left(rows, rows);
    if ~isempty(group.right)
      right{k} = group.right(rows, rows);
    end
  end
  [M, spent] = psd_schur(part.data.schur, left, right, M);
end

function r = complementarity(part, S, target, dx, dz)
  base = part.first - 1;
  r = zeros(part.last - base, 1);
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    if isempty(dx)
      r = psd_group_store(group, r, psd_complementarity(S{k}, target, [], []));
    else
      r = psd_group_store(group, r, psd_complementarity(S{k}, target, psd_group_matrix(group, dx, base), ...
                                                        psd_group_matrix(group, dz, base)));
    end
  end
end

function [alpha, spent] = step_length(part, S, d, side, limit)
  base = part.first - 1;
  alpha = Inf;
  spent = [];
  for k = 1:numel(part.data.groups)
    [group_alpha, group_spent] = psd_step_length(S{k}.(upper(side)), S{k}.(['R' side]), ...
                                                 psd_group_matrix(part.data.groups(k), d, base), limit);
    alpha = min(alpha, group_alpha);
    spent = instruments_sum(spent, group_spent);
  end
end
