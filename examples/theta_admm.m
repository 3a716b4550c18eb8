function [theta, info] = theta_admm(A, opts)
% THETA_ADMM  Lovasz theta of a graph by an alternating-direction method.
%   [theta, info] = theta_admm(A) solves the semidefinite program
%     theta(G) = max <J, X>  s.t.  trace(X) = 1,  X(i,j) = 0 for every edge ij,  X psd
%   for the graph with adjacency matrix A (J is the all-ones matrix) by the
%   splitting method of kxsdp in its plain form, written out for this one
%   program, whose constraints act on X by indexing. kxsdp solves the same
%   program in its general form.
%   opts (every field optional):
%     tol        stop when the relative residuals and gap are below it    (1e-9)
%                (theta's error is of its order, at times a few times it)
%     max_iter   iteration limit                                           (20000)
%     sigma      starting penalty, in the units of the scaled problem      (1)
%     adapt      adapt the penalty with kxsplit_penalty_adapt              (true)
%     balance    rebalance the scaling with kxsplit_balance                (true)
%     spectrum   'auto': the negative eigenpairs alone (kxspectral_range)  ('auto')
%                when the last iterate had few, else all (kxspectral);
%                'full' or 'partial': always that kind
%     log_every  print a log line every so many iterations; 0: none        (0)
%   info: status ('solved', or 'max_iter', which also warns theta_admm:max_iter),
%   iter, sigma, rp, rd, gap, pobj, dobj, nbal, X (the primal solution), W
%   (the dual's edge weights: theta <= max(eig(ones(n) + W)), nearly tight),
%   time and time_eigen (seconds, in all and in the eigen modules), eig_full
%   and eig_partial (calls of kxspectral and kxspectral_range).
%
% The method works on the dual  min b'y  s.t.  A*(y) + S = C,  S psd  (with
% C = -J), with the penalty sigma on its equality constraint:
%   y = argmin of the augmented Lagrangian over y   (a closed form: A A* = I)
%   S = psd part of  V = C - A*(y) - X/sigma        (kxspectral)
%   X = X + sigma (A*(y) + S - C) = -sigma (negative part of V)
% The constraints are normalised so that A A* is the identity, and b and C
% are divided by their norms (1/sqrt(n) and n): X and S then have norms of
% one order, and a sigma of 1 fits them from the start. Between iterations
% kxsplit_penalty_adapt tunes sigma from the balance of the residuals, and
% kxsplit_balance rescales b and C when the primal and dual iterates drift
% apart.
  o = struct('tol', 1e-9, 'max_iter', 20000, 'sigma', 1, 'adapt', true, 'balance', true, ...
             'spectrum', 'auto', 'log_every', 0);
  if nargin > 1
    for name = fieldnames(opts)'
      o.(name{1}) = opts.(name{1});
    end
  end
  started = tic;
  n = size(A, 1);
  [ei, ej] = find(triu(A, 1));
  op = struct('n', n, 'upper', sub2ind([n n], ei, ej), 'lower', sub2ind([n n], ej, ei), ...
              'diag', sub2ind([n n], 1:n, 1:n)');
  % The iteration runs on b / b_scale and C / C_scale; its iterates are the
  % solution's X / b_scale and (y, S) / C_scale.
  norm_b = 1 / sqrt(n);
  norm_C = n;
  b_scale = norm_b;
  C_scale = norm_C;
  b = [1; zeros(numel(ei), 1)];
  C = -ones(n) / n;
  X = eye(n) / (n * b_scale);
  S = zeros(n);
  sigma = o.sigma;
  negatives = n;

  % Residuals below tol / 10 count as met: the penalty rule then sees the
  % other one against that floor, never a zero denominator (the dual
  % residual is exactly zero while X stays 0).
  floor_residual = o.tol / 10;
  [raise_votes, lower_votes, nbal] = deal(0, 0, 1);
  ratios = ones(20, 1);
  time_eigen = 0;
  eig_calls = [0 0];
  status = 'max_iter';
  if o.log_every > 0
    fprintf('%7s %10s %10s %10s %10s %14s\n', 'iter', 'rp', 'rd', 'gap', 'sigma', 'theta');
  end
  for iter = 1:o.max_iter
    y = (b - apply_A(op, X)) / sigma - apply_A(op, S - C);
    V = C - apply_At(op, y) - X / sigma;
    [N, S, negatives, kind, seconds] = split_spectrum(V, negatives, o.spectrum);
    time_eigen = time_eigen + seconds;
    eig_calls(kind) = eig_calls(kind) + 1;
    rd_scaled = kxfrobenius(N - X / sigma);  % A*(y) + S - C = N - X_old / sigma
    X = sigma * N;
    rp_scaled = kxfrobenius(apply_A(op, X) - b);

    rp = b_scale * rp_scaled / (1 + norm_b);
    rd = C_scale * rd_scaled / (1 + norm_C);
    pobj = b_scale * C_scale * C(1) * sum(X(:));
    dobj = b_scale * C_scale * (b' * y);
    gap = (pobj - dobj) / (1 + abs(pobj) + abs(dobj));
    done = max([rp, rd, abs(gap)]) < o.tol;
    if o.log_every > 0 && (iter == 1 || mod(iter, o.log_every) == 0 || done || iter == o.max_iter)
      fprintf('%7d %10.2e %10.2e %10.2e %10.3g %14.10f\n', iter, rp, rd, gap, sigma, -pobj);
    end
    if done
      status = 'solved';
      break;
    end

    % How far the primal residual lags the dual one, in the problem's own
    % relative terms and in the units the iteration sees: a small ratio asks
    % for a larger sigma.
    ratio = max(rp, floor_residual) / max(rd, floor_residual);
    ratio_scaled = ratio * ((1 + norm_b) / b_scale) * (C_scale / (1 + norm_C));
    ratios(mod(iter - 1, numel(ratios)) + 1) = ratio;
    if o.adapt
      [sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, lower_votes, iter, ...
                                                               ratio, ratio_scaled, ratios);
    end
    % The primal group is X, the dual group y and S; when the rule fires the
    % problem is rescaled by their norms. sigma follows the units, so the
    % iterates' path stays and only what the rules measure changes.
    if o.balance
      [nbal_next, scale_primal, scale_dual] = kxsplit_balance(nbal, iter, max(rp, rd), gap, X, y, S, [], [], []);
      if nbal_next > nbal && scale_primal > 0 && scale_dual > 0
        [X, b, b_scale] = deal(X / scale_primal, b / scale_primal, b_scale * scale_primal);
        [y, S, C, C_scale] = deal(y / scale_dual, S / scale_dual, C / scale_dual, C_scale * scale_dual);
        sigma = sigma * scale_dual / scale_primal;
      end
      nbal = nbal_next;
    end
  end
  if strcmp(status, 'max_iter')
    warning('theta_admm:max_iter', ['theta_admm: stopped at max_iter = %d before tol = %.1e: rp %.1e, ' ...
            'rd %.1e, gap %.1e; theta is not accurate.'], o.max_iter, o.tol, rp, rd, gap);
  end

  theta = -(pobj + dobj) / 2;
  info = struct('status', status, 'iter', iter, 'sigma', sigma, 'rp', rp, 'rd', rd, 'gap', gap, ...
                'pobj', pobj, 'dobj', dobj, 'nbal', nbal, 'X', b_scale * X, ...
                'W', apply_At(op, [0; C_scale * y(2:end)]), 'time', toc(started), 'time_eigen', time_eigen, ...
                'eig_full', eig_calls(1), 'eig_partial', eig_calls(2));
end

% V = S - N with S and N psd and S N = 0, from the eigenpairs of V's
% negative eigenvalues: all eigenpairs by one dsyevd (kind 1), or the
% negative ones alone, by value, by one dsyevx (kind 2), which is cheaper
% only while they are few; the last iterate's count predicts how many.
% seconds: the time in the eigen modules.
function [N, S, negatives, kind, seconds] = split_spectrum(V, negatives_before, spectrum)
  partial_share = 1 / 20;
  kind = 1;
  if strcmp(spectrum, 'partial') || (strcmp(spectrum, 'auto') && negatives_before <= partial_share * size(V, 1))
    kind = 2;
  end
  started = tic;
  if kind == 2
    % Every eigenvalue lies above -norm(V, 'fro'): (lo, 0] holds the negative ones.
    lo = -2 * kxfrobenius(V) - 1;
    [Q, d, negatives, status] = kxspectral_range(V, lo, 0, struct('abstol', 0, 'jobz', 1, 'range', 2));
  else
    [Q, D, status] = kxspectral(V);
    d = full(diag(D));
    negatives = sum(d < 0);
  end
  seconds = toc(started);
  if status ~= 0
    error('theta_admm: the eigensolver failed (info %d).', status);
  end
  B = Q(:, 1:negatives) .* sqrt(-d(1:negatives))';
  N = B * B';
  S = V + N;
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
