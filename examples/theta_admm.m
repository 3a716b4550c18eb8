function [theta, info] = theta_admm(A, opts)
% THETA_ADMM  Lovasz theta of a graph by an alternating-direction method.
%   [theta, info] = theta_admm(A) solves the semidefinite program
%     theta(G) = max <J, X>  s.t.  trace(X) = 1,  X(i,j) = 0 for every edge ij,  X psd
%   for the graph with adjacency matrix A (J is the all-ones matrix).
%   opts (every field optional):
%     tol        stop when the relative residuals and the relative gap    (1e-9)
%                are all below it
%     max_iter   iteration limit                                           (20000)
%     sigma      starting penalty, in the units of the scaled problem      (1)
%     adapt      adapt the penalty with kxsplit_penalty_adapt              (true)
%     balance    rebalance the scaling with kxsplit_balance                (true)
%     spectrum   'auto': the negative eigenpairs alone (kxspectral_range)  ('auto')
%                when the last iterate had few, else all (kxspectral);
%                'full' or 'partial': always that kind
%     log_every  print a log line every so many iterations; 0: none        (0)
%     progress   keep one updating line of progress on a solve longer      (true when
%                than a second                                             stdout is a terminal)
%   tol bounds the residuals and the gap, not the error of theta: the error
%   is usually of the order of tol, and may exceed it by a small factor.
%
%   info: status ('solved', or 'max_iter' when the limit came first, which
%   also raises the warning theta_admm:max_iter), iter, sigma, rp, rd, gap,
%   pobj, dobj, nbal, X (the primal solution), W (the dual's edge weights:
%   every W that is zero off the edges gives the upper bound
%   theta <= max(eig(ones(n) + W)), and this W makes it nearly tight),
%   time (seconds), time_eigen (of it in kxspectral and kxspectral_range),
%   eig_full and eig_partial (calls of each).
%
% The method works on the dual  min b'y  s.t.  A*(y) + S = C,  S psd  (with
% C = -J), with the penalty sigma on its equality constraint:
%   y = argmin of the augmented Lagrangian over y   (a closed form: A A* = I)
%   S = psd part of  V = C - A*(y) - X/sigma        (kxspectral)
%   X = X + sigma (A*(y) + S - C) = -sigma (negative part of V)
% The constraints are normalised so that A A* is the identity. b has norm
% 1/sqrt(n) and C norm n, so the iteration runs on b and C divided by their
% norms: the solution's X and S then have norms of one order, and a sigma of 1
% fits them from the start. (On the unscaled data it is about n^1.5 times too
% large: V stays psd, X stays exactly 0 until sigma has come down, and most
% iterations went to that.) Between iterations kxsplit_penalty_adapt tunes
% sigma from the balance of the residuals, and kxsplit_balance rescales b and
% C so that the primal and dual iterates keep comparable norms.
  if nargin < 2
    opts = struct();
  end
  tol = option(opts, 'tol', 1e-9);
  max_iter = option(opts, 'max_iter', 20000);
  sigma = option(opts, 'sigma', 1);
  adapt = option(opts, 'adapt', true);
  balance = option(opts, 'balance', true);
  spectrum = option(opts, 'spectrum', 'auto');
  log_every = option(opts, 'log_every', 0);
  progress = option(opts, 'progress', []);
  if isempty(progress)
    progress = log_every == 0 && stdout_is_terminal();
  end

  solve_start = tic;
  n = size(A, 1);
  [ei, ej] = find(triu(A, 1));
  op.n = n;
  op.upper = sub2ind([n n], ei, ej);
  op.lower = sub2ind([n n], ej, ei);
  op.diag = sub2ind([n n], 1:n, 1:n)';
  % b = [1 / sqrt(n); 0 ...] and C = -J; C is kept as the scalar c of C = c J.
  norm_b = 1 / sqrt(n);
  norm_C = n;

  % The iteration runs on b / b_scale and C / C_scale; its iterates are the
  % solution's X / b_scale and (y, S) / C_scale.
  b_scale = norm_b;
  C_scale = norm_C;
  b1 = 1;  % b / b_scale is zero but in its first entry
  c = -1 / n;
  % X is kept as x_scale N, N the negative part of the last V (at the start
  % the identity): X = sigma N when it is made, and only a scalar changes
  % with sigma or a rebalancing.
  N = eye(n);
  x_scale = sqrt(n) / n;
  S = zeros(n);
  negatives = n;
  % <J, N> as N times the ones vector: that product runs at memory speed,
  % where sum(N(:)) is one long chain of additions.
  ones_n = ones(n, 1);
  % A(N) = [n_trace; sqrt(2) n_edges]: the trace term and N on the edges;
  % A(X) is x_scale A(N).
  [n_trace, n_edges] = constraint_parts(op, N);

  % Residuals below tol / 10 count as met: the rule then sees the other one
  % against that floor, never a zero denominator.
  floor_residual = tol / 10;
  raise_votes = 0;
  lower_votes = 0;
  nbal = 1;
  window = 20;
  ratios = ones(window, 1);
  time_eigen = 0;
  eig_calls = [0 0];
  status = 'max_iter';
  line = progress_line(progress);
  if log_every > 0
    fprintf('%7s %10s %10s %10s %10s %14s\n', 'iter', 'rp', 'rd', 'gap', 'sigma', 'theta');
  end
  for iter = 1:max_iter
    % y = (b - A(X)) / sigma - A(S - C), kept as y1, its trace entry, and
    % y_edges, its edge entries divided by sqrt(2) as A* puts them into a
    % matrix.
    s_edges = S(op.upper);
    y_edges = c - (scaled(n_edges, x_scale / sigma) + s_edges);
    y1 = (b1 - x_scale * n_trace) / sigma - (sum(S(op.diag)) - c * n) / sqrt(n);
    % V = C - A*(y) - X / sigma. X / sigma is N itself unless sigma has
    % changed since N was made, which saves a pass over an n-by-n array. On
    % the edges V is S: this y makes A(V) = A(S) - b / sigma, and b is zero
    % there.
    X_by_sigma = scaled(N, x_scale / sigma);
    N = [];
    V = c - X_by_sigma;
    V(op.diag) = V(op.diag) - y1 / sqrt(n);
    V(op.upper) = s_edges;
    V(op.lower) = s_edges;
    [N, S, norm_N, negatives, kind, seconds] = split_spectrum(V, negatives, spectrum);
    % Freed now; [] costs far less than clear, which searches the workspace.
    V = [];
    time_eigen = time_eigen + seconds;
    eig_calls(kind) = eig_calls(kind) + 1;
    % X = sigma N, and A*(y) + S - C = N - X_old / sigma.
    rd_scaled = kxfrobenius(N - X_by_sigma);
    X_by_sigma = [];
    x_scale = sigma;

    [n_trace, n_edges] = constraint_parts(op, N);
    rp_scaled = hypot(x_scale * n_trace - b1, sqrt(2) * x_scale * kxfrobenius(n_edges));
    rp = b_scale * rp_scaled / (1 + norm_b);
    rd = C_scale * rd_scaled / (1 + norm_C);
    pobj = b_scale * C_scale * c * x_scale * sum(N * ones_n);
    dobj = b_scale * C_scale * (b1 * y1);
    gap = (pobj - dobj) / (1 + abs(pobj) + abs(dobj));

    if log_every > 0 && (iter == 1 || mod(iter, log_every) == 0)
      fprintf('%7d %10.2e %10.2e %10.2e %10.3g %14.10f\n', iter, rp, rd, gap, sigma, -pobj);
    end
    line = progress_line(line, iter, rp, rd, gap, sigma, toc(solve_start));
    if max([rp, rd, abs(gap)]) < tol
      status = 'solved';
      break;
    end

    % Both ratios say how far the primal residual lags the dual one: the
    % first in the problem's own relative terms, the second in the units the
    % iteration sees. A small ratio asks for a larger sigma. A residual that
    % is exactly zero (the dual one while X stays 0, X then not moving) is
    % met, not infinitely small: the rule sees the other one against the
    % floor, a large finite ratio, and votes to lower sigma, which weighs b
    % more in y and moves X off zero.
    ratio = max(rp, floor_residual) / max(rd, floor_residual);
    ratio_scaled = ratio * ((1 + norm_b) / b_scale) * (C_scale / (1 + norm_C));
    ratios(mod(iter - 1, window) + 1) = ratio;
    if adapt
      [sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, lower_votes, iter, ...
                                                               ratio, ratio_scaled, ratios);
    end
    % The primal group is X, the dual group y and S; the scales come back as
    % their norms when the rule fires, and the problem is rescaled by them.
    % sigma follows the units, so a rebalancing leaves the iterates' path
    % alone and changes only what the rules measure. The rule reads nothing
    % of X but its norm, so it gets that, from the eigenvalues; y's norm
    % comes from the norms of its parts taken together, y_edges twice for
    % the sqrt(2) of its entries.
    if balance
      [nbal_next, scale_primal, scale_dual] = kxsplit_balance(nbal, iter, max(rp, rd), gap, x_scale * norm_N, ...
                                                              {y1, y_edges, y_edges}, S, [], [], []);
      if nbal_next > nbal && scale_primal > 0 && scale_dual > 0
        x_scale = x_scale / scale_primal;
        b1 = b1 / scale_primal;
        b_scale = b_scale * scale_primal;
        y1 = y1 / scale_dual;
        y_edges = y_edges / scale_dual;
        S = S / scale_dual;
        c = c / scale_dual;
        C_scale = C_scale * scale_dual;
        sigma = sigma * scale_dual / scale_primal;
      end
      nbal = nbal_next;
    end
  end
  progress_line(line);
  if log_every > 0 && iter > 1 && mod(iter, log_every) ~= 0
    fprintf('%7d %10.2e %10.2e %10.2e %10.3g %14.10f\n', iter, rp, rd, gap, sigma, -pobj);
  end
  if strcmp(status, 'max_iter')
    warning('theta_admm:max_iter', ['theta_admm: stopped at max_iter = %d before tol = %.1e: rp %.1e, ' ...
            'rd %.1e, gap %.1e; theta is not accurate.'], max_iter, tol, rp, rd, gap);
  end

  theta = -(pobj + dobj) / 2;
  info = struct('status', status, 'iter', iter, 'sigma', sigma, 'rp', rp, 'rd', rd, 'gap', gap, ...
                'pobj', pobj, 'dobj', dobj, 'nbal', nbal, 'X', (b_scale * x_scale) * N);
  info.W = edge_matrix(op, C_scale * y_edges);
  info.time = toc(solve_start);
  info.time_eigen = time_eigen;
  info.eig_full = eig_calls(1);
  info.eig_partial = eig_calls(2);
end

% V = S - N with S and N psd and S N = 0: S its positive part, N minus its
% negative part, from the eigenpairs of V's negative eigenvalues alone
% (kind 2) or from all of them (kind 1). All of them cost one dsyevd; the
% negative ones alone, by value, cost one dsyevx, which is cheaper only while
% they are few: at n = 500 to 2000 here, below about n / 20. Their count in
% the last iterate predicts how many there are now. norm_N: the Frobenius
% norm of N, from its eigenvalues. seconds: the time in the eigen modules.
function [N, S, norm_N, negatives, kind, seconds] = split_spectrum(V, negatives_before, spectrum)
  partial_share = 1 / 20;
  n = size(V, 1);
  kind = 1;
  if strcmp(spectrum, 'partial') || (strcmp(spectrum, 'auto') && negatives_before <= partial_share * n)
    kind = 2;
  end
  if kind == 2
    % All eigenvalues lie above -norm(V, 'fro'): (lo, 0] holds the negative ones.
    lo = -2 * kxfrobenius(V) - 1;
    start = tic;
    [Z, w, negatives, status] = kxspectral_range(V, lo, 0, struct('abstol', 0, 'jobz', 1, 'range', 2));
    seconds = toc(start);
    norm_N = norm(w(1:negatives));
    B = Z(:, 1:negatives) .* sqrt(-w(1:negatives))';
    N = B * B';
    S = V + N;
  else
    start = tic;
    [Q, D, status] = kxspectral(V);
    seconds = toc(start);
    d = full(diag(D));
    negatives = sum(d < 0);
    norm_N = norm(d(1:negatives));
    % The product of the side with fewer eigenpairs, the other by difference.
    if negatives <= n / 2
      B = Q(:, 1:negatives) .* sqrt(-d(1:negatives))';
      N = B * B';
      S = V + N;
    else
      P = Q(:, negatives + 1:end) .* sqrt(d(negatives + 1:end))';
      S = P * P';
      N = S - V;
    end
  end
  if status ~= 0
    error('theta_admm: the eigensolver failed (info %d).', status);
  end
end

% One line that shows how a long solve goes, rewritten in place with a
% carriage return; it appears after a second and is erased at the end.
%   line = progress_line(enabled)     starts it
%   line = progress_line(line, iter, rp, rd, gap, sigma, elapsed)
%   progress_line(line)               erases it
function line = progress_line(line, iter, rp, rd, gap, sigma, elapsed)
  if ~isstruct(line)
    line = struct('enabled', line, 'shown_at', -Inf, 'width', 0);
    return;
  end
  if ~line.enabled
    return;
  end
  if nargin == 1
    if line.width > 0
      fprintf('\r%s\r', blanks(line.width));
    end
    return;
  end
  if elapsed < 1 || elapsed - line.shown_at < 0.25
    return;
  end
  text = sprintf('theta_admm: iter %d  rp %.2e  rd %.2e  gap %.2e  sigma %.3g  %.1f s', ...
                 iter, rp, rd, gap, sigma, elapsed);
  fprintf('\r%s%s', text, blanks(max(0, line.width - numel(text))));
  fflush(stdout);
  line.width = max(line.width, numel(text));
  line.shown_at = elapsed;
end

function v = option(opts, name, default)
  if isfield(opts, name)
    v = opts.(name);
  else
    v = default;
  end
end

% A(X) = [trace(X) / sqrt(n); sqrt(2) X(i,j) for every edge ij]: the
% constraints, each scaled to unit norm so that A A* = I. Its two parts.
function [x_trace, x_edges] = constraint_parts(op, X)
  x_trace = sum(X(op.diag)) / sqrt(op.n);
  x_edges = X(op.upper);
end

% M r, or M itself when r is 1 (no copy).
function M = scaled(M, r)
  if r ~= 1
    M = M * r;
  end
end

% The symmetric matrix that is w on the edges and zero elsewhere.
function M = edge_matrix(op, w)
  M = zeros(op.n);
  M(op.upper) = w;
  M(op.lower) = w;
end
