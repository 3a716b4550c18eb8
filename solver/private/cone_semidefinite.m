function ops = cone_semidefinite()
% CONE_SEMIDEFINITE  The operations of the semidefinite part of K: blocks
% of the orders K.s, self-dual, each stored as its full symmetric matrix
% column by column and projected in the groups of PSD_GROUPS, one
% eigendecomposition a group. Each operation takes the part (CONE_LAYOUT)
% and the whole vector, and returns the part's entries.
  ops = struct('layout', @layout, 'memory', @memory, 'project_dual', @project_dual, 'project', @project, ...
               'jacobian_apply', @jacobian_apply, 'newton_add', @newton_add, 'newton_flops', @newton_flops, ...
               'violation', @violation);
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

function [S, state, spent] = project_dual(part, V, state)
  base = part.first - 1;
  S = zeros(part.last - base, 1);
  spent = [];
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    [S_group, state(k), group_spent] = psd_project(psd_group_matrix(group, V, base), state(k), ...
                                                   part.data.partial_share);
    S = psd_group_store(group, S, S_group);
    spent = instruments_sum(spent, group_spent);
  end
end

function [P, J, spent] = project(part, W)
  base = part.first - 1;
  P = zeros(part.last - base, 1);
  J = cell(1, numel(part.data.groups));
  spent = [];
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    [S_group, J{k}, group_spent] = psd_derivative(psd_group_matrix(group, W, base));
    P = psd_group_store(group, P, S_group);
    spent = instruments_sum(spent, group_spent);
  end
end

function out = jacobian_apply(part, J, h)
  base = part.first - 1;
  out = h(part.first:part.last);
  for k = 1:numel(part.data.groups)
    group = part.data.groups(k);
    out = psd_group_store(group, out, psd_jacobian_apply(J{k}, psd_group_matrix(group, h, base)));
  end
end

function V = newton_add(part, J, ~, V)
  for block = part.data.touch
    columns = block.columns;
    V(columns, columns) = V(columns, columns) + psd_newton_block(J{block.group}, block.rows, block.entries, ...
                                                                 block.order);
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

% The blocks of the iterates are products B B', psd by construction.
function worst = violation(~, ~)
  worst = 0;
end
