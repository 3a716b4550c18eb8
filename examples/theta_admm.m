function [theta, info] = theta_admm(A, opts)
% THETA_ADMM  Lovasz theta of a graph by an alternating-direction method.
%   [theta, info] = theta_admm(A) solves the semidefinite program
%     theta(G) = max <J, X>  s.t.  trace(X) = 1,  X(i,j) = 0 for every edge ij,  X psd
%   for the graph with adjacency matrix A (J is the all-ones matrix).
%   opts (every field optional):
%     tol        stop when relative residuals and gap are below it  (1e-9)
%     max_iter   iteration limit                                     (20000)
%     sigma      starting penalty                                    (1)
%     adapt      adapt the penalty with kxsplit_penalty_adapt        (true)
%     balance    rebalance the scaling with kxsplit_balance          (true)
%     log_every  print a log line every so many iterations; 0: none  (0)
%   info: iter, sigma (in the units of the rescaled problem), rp, rd, gap,
%   pobj, dobj, nbal, X (the primal solution) and W (the dual's edge
%   weights: every W that is zero off the edges gives the upper bound
%   theta <= max(eig(ones(n) + W)), and this W makes it nearly tight).
%
% The method works on the dual  min b'y  s.t.  A*(y) + S = C,  S psd  (with
% C = -J), with the penalty sigma on its equality constraint:
%   y = argmin of the augmented Lagrangian over y   (a closed form: A A* = I)
%   S = psd part of  C - A*(y) - X/sigma            (kxspectral)
%   X = X + sigma (A*(y) + S - C)                    (sigma times the other part: psd)
% The constraints are normalised so that A A* is the identity. Between
% iterations kxsplit_penalty_adapt tunes sigma from the balance of the
% residuals, and kxsplit_balance rescales b and C so that the primal and dual
% iterates keep comparable norms.
  if nargin < 2
    opts = struct();
  end
  tol = option(opts, 'tol', 1e-9);
  max_iter = option(opts, 'max_iter', 20000);
  sigma = option(opts, 'sigma', 1);
  adapt = option(opts, 'adapt', true);
  balance = option(opts, 'balance', true);
  log_every = option(opts, 'log_every', 0);

  n = size(A, 1);
  [ei, ej] = find(triu(A, 1));
  op.n = n;
  op.upper = sub2ind([n n], ei, ej);
  op.lower = sub2ind([n n], ej, ei);
  op.diag = sub2ind([n n], 1:n, 1:n)';
  b = [1 / sqrt(n); zeros(numel(ei), 1)];
  C = -ones(n);
  norm_b = kxfrobenius(b);
  norm_C = kxfrobenius(C);

  % The iteration runs on b / b_scale and C / C_scale; its iterates are the
  % solution's X / b_scale and (y, S) / C_scale.
  b_scale = 1;
  C_scale = 1;
  bt = b;
  Ct = C;
  X = eye(n) / n;
  S = zeros(n);
  y = zeros(size(b));

  raise_votes = 0;
  lower_votes = 0;
  nbal = 1;
  window = 20;
  ratios = ones(window, 1);
  if log_every > 0
    fprintf('%7s %10s %10s %10s %10s %14s\n', 'iter', 'rp', 'rd', 'gap', 'sigma', 'theta');
  end
  for iter = 1:max_iter
    y = (bt - apply_A(op, X)) / sigma - apply_A(op, S - Ct);
    Aty = apply_At(op, y);
    V = Ct - Aty - X / sigma;
    [Q, D, status] = kxspectral(V);
    if status ~= 0
      error('theta_admm: the eigensolver failed (info %d).', status);
    end
    d = full(diag(D));
    neg = d < 0;
    B = bsxfun(@times, Q(:, neg), sqrt(-d(neg))');
    X = sigma * (B * B');
    S = V + B * B';

    rp_scaled = kxfrobenius(apply_A(op, X) - bt);
    rd_scaled = kxfrobenius(Aty + S - Ct);
    rp = b_scale * rp_scaled / (1 + norm_b);
    rd = C_scale * rd_scaled / (1 + norm_C);
    pobj = b_scale * C_scale * sum(sum(Ct .* X));
    dobj = b_scale * C_scale * (bt' * y);
    gap = (pobj - dobj) / (1 + abs(pobj) + abs(dobj));

    if log_every > 0 && (iter == 1 || mod(iter, log_every) == 0)
      fprintf('%7d %10.2e %10.2e %10.2e %10.3g %14.10f\n', iter, rp, rd, gap, sigma, -pobj);
    end
    if max([rp, rd, abs(gap)]) < tol
      break;
    end

    % Both ratios say how far the primal residual lags the dual one: the
    % first in the problem's own relative terms, the second in the units the
    % iteration sees. A small ratio asks for a larger sigma.
    ratio = rp / rd;
    ratios(mod(iter - 1, window) + 1) = ratio;
    if adapt
      [sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, lower_votes, iter, ...
                                                               ratio, rp_scaled / rd_scaled, ratios);
    end
    % The primal group is X, the dual group y and S; the scales come back as
    % their norms when the rule fires, and the problem is rescaled by them.
    % sigma follows the units, so a rebalancing leaves the iterates' path
    % alone and changes only what the rules measure.
    if balance
      [nbal_next, scale_primal, scale_dual] = kxsplit_balance(nbal, iter, max(rp, rd), gap, X, y, S, [], [], []);
      if nbal_next > nbal && scale_primal > 0 && scale_dual > 0
        X = X / scale_primal;
        bt = bt / scale_primal;
        b_scale = b_scale * scale_primal;
        y = y / scale_dual;
        S = S / scale_dual;
        Ct = Ct / scale_dual;
        C_scale = C_scale * scale_dual;
        sigma = sigma * scale_dual / scale_primal;
      end
      nbal = nbal_next;
    end
  end
  if log_every > 0 && iter > 1 && mod(iter, log_every) ~= 0
    fprintf('%7d %10.2e %10.2e %10.2e %10.3g %14.10f\n', iter, rp, rd, gap, sigma, -pobj);
  end

  theta = -(pobj + dobj) / 2;
  info = struct('iter', iter, 'sigma', sigma, 'rp', rp, 'rd', rd, 'gap', gap, 'pobj', pobj, ...
                'dobj', dobj, 'nbal', nbal, 'X', b_scale * X);
  W = apply_At(op, [0; C_scale * y(2:end)]);
  info.W = W;
end

function v = option(opts, name, default)
  if isfield(opts, name)
    v = opts.(name);
  else
    v = default;
  end
end

% A(X) = [trace(X) / sqrt(n); sqrt(2) X(i,j) for every edge ij]: the
% constraints, each scaled to unit norm so that A A* = I.
function v = apply_A(op, X)
  v = [sum(X(op.diag)) / sqrt(op.n); sqrt(2) * X(op.upper)];
end

% The adjoint: A*(y) = y(1) I / sqrt(n) + y(e) (E_ij + E_ji) / sqrt(2).
function M = apply_At(op, y)
  M = zeros(op.n);
  M(op.diag) = y(1) / sqrt(op.n);
  M(op.upper) = y(2:end) / sqrt(2);
  M(op.lower) = y(2:end) / sqrt(2);
end
