function P = sdp_theta_problem(adjacency)
% SDP_THETA_PROBLEM  The Lovasz theta program of the graph with the
% symmetric 0/1 matrix ADJACENCY, in kxsdp's form (min c'x s.t. A x = b,
% x in K, one semidefinite block of the graph's order n):
%   max <J, X>  s.t.  trace(X) = 1,  X_ij = 0 for every edge ij,  X psd
% as min -<J, X>, so P.objective_sign = -1 reports theta itself. The first
% constraint is the trace; then one per edge i < j, with 1/2 on X_ij and
% on X_ji. P can be given to kxsdp or written by kxsdp_write.
  n = size(adjacency, 1);
  [i, j] = find(triu(adjacency, 1));
  edges = numel(i);
  rows = [ones(n, 1); repmat((2:edges + 1)', 2, 1)];
  columns = [(1:n)' * (n + 1) - n; i + (j - 1) * n; j + (i - 1) * n];
  values = [ones(n, 1); 0.5 * ones(2 * edges, 1)];
  P.A = sparse(rows, columns, values, edges + 1, n * n);
  P.b = [1; zeros(edges, 1)];
  P.c = -ones(n * n, 1);
  P.K = struct('f', 0, 'l', 0, 'q', 0, 's', n);
  P.objective_sign = -1;
end
