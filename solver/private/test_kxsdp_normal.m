function t = test_kxsdp_normal(t)
% The solves in y (NORMAL_FACTOR, NORMAL_SOLVE) against the host's own
% solve with A A', each way of factoring it: diagonal, sparse, and dense
% (forced by the share of nonzeros that chooses it), with zero rows of A,
% and with dependent rows, where M + delta I is what is factored.
  tuning = solver_tuning();
  A = sprandn(12, 40, 0.2) + [speye(12), sparse(12, 28)];
  zero_row = A;
  zero_row(5, :) = 0;
  dependent = [A; A(1, :) + A(2, :)];
  cases = {
    'diagonal',          sparse(1:12, 3 * (1:12), 1 + (1:12), 12, 40), []
    'sparse',            A,                                           2
    'dense',             A,                                           0
    'zero row, sparse',  zero_row,                                    2
    'zero row, dense',   zero_row,                                    0
    'dependent, sparse', dependent,                                   2
    'dependent, dense',  dependent,                                   0
  };
  for k = 1:size(cases, 1)
    [name, A, share] = cases{k, :};
    if ~isempty(share)
      tuning.normal_dense_share = share;
    end
    F = normal_factor(A, tuning);
    M = full(A * A');
    M(F.zero_rows, F.zero_rows) = eye(numel(F.zero_rows));
    if isempty(F.diagonal)
      M = M + F.delta * eye(size(A, 1));
    end
    % A right-hand side the dependent rows are consistent with, as A x - b
    % is where b is.
    r = A * randn(size(A, 2), 1);
    r(F.zero_rows) = 1;
    y = normal_solve(F, r);
    t = check_count(t, norm(M * y - r) <= 1e-8 * norm(r) && (isempty(share) || F.dense == (share == 0)), ...
                    sprintf('normal solves, %s: residual %.3g', name, norm(M * y - r)));
  end
end
