function failed = kx_rss_check(plugin_dir, calls)
% KX_RSS_CHECK  Calls every module CALLS times (default 1e5) in this one
% process, cycling through calls that succeed and calls that fail after the
% module took scratch memory or created outputs, and compares the resident
% set size before and after. A module or host that kept anything per call
% would grow it by at least CALLS times a few bytes (a leak of the smallest
% heap block alone, 32 bytes, in one call of three: 1 MiB for 1e5 calls);
% so each module is measured over three runs of CALLS calls after one run
% unmeasured, and fails when it grew by more than 256 KiB in each: a leak
% grows the process in every run, while Octave's own error handling and the
% allocator's pools grow it in a few steps of about 1 MiB over the
% process's first few hundred thousand calls and then stay flat. Prints one line per module and
% returns the number of modules that failed.
  if nargin < 2
    calls = 1e5;
  end
  addpath(plugin_dir);
  limit_kib = 256;
  opts = struct('abstol', 0, 'jobz', 1, 'range', 3);
  A = magic(6) + magic(6)';
  b = sparse((1:1000)', 1, 1:1000, 1000, 1);
  R = speye(1000) + sparse(1:999, 2:1000, 0.5, 1000, 1000);
  samples = [ones(1, 12), 4 * ones(1, 12)];
  X = {magic(30), sparse(magic(20)), {ones(10), sparse(2)}, 1, 2, rand(20)};
  % The two sides of the Jacobian at A, two eigenvectors near and four far.
  [Q, ~] = eig(A);
  W = 0.5 * ones(2, 4);
  % The host BLAS's own count, set again and again (1 where it has none).
  blas_threads = max(kxblas_threads(), 1);
  % Each row: module, output count, arguments. Error rows fail after scratch
  % or outputs exist (a mismatch found after a sparse right-hand side was
  % expanded, an index range LAPACK refuses) or at the first check.
  cycle = {
    'kxfrobenius', 1, {X{1}}
    'kxfrobenius', 1, {X{2}}
    'kxfrobenius', 2, {1}
    'kxspectral', 3, {A}
    'kxspectral', 2, {A}
    'kxspectral', 1, {sparse(A)}
    'kxspectral_range', 4, {A, 2, 4, opts}
    'kxspectral_range', 4, {A, 4, 2, opts}
    'kxspectral_range', 4, {A, 2, 4, struct()}
    'kxlorentz', 1, {[500 500], b}
    'kxlorentz', 1, {[500 499], b}
    'kxlorentz', 1, {[500 500], full(b)}
    'kxtrisubst', 1, {R, b}
    'kxtrisubst', 1, {R(1:999, 1:999), b}
    'kxtrisubst', 1, {R, full(b)}
    'kxpsd_jacobian', 1, {A, Q(:, 5:6), Q(:, 1:4), W, 0}
    'kxpsd_jacobian', 1, {A, Q(:, 5:6), Q(:, 1:4), W, 1}
    'kxpsd_jacobian', 1, {A, Q(:, 5:6), Q(:, 1:4), W', 0}
    'kxpsd_jacobian_gram', 1, {[A; A] * Q(:, 5:6), Q(:, 5:6), Q(:, 1:4), W}
    'kxpsd_jacobian_gram', 1, {[A; A] * Q(:, 5:6), Q(:, 5:6), Q(:, 1:4), -W}
    'kxcholesky_solve', 1, {chol(A * A + eye(6)), full([b(1:6), b(7:12)])}
    'kxcholesky_solve', 1, {chol(A * A + eye(6)), full(b(1:6))}
    'kxcholesky_solve', 1, {chol(A * A + eye(6)), b(1:6)}
    'kxschur_block', 1, {sparse([A(:), A(:) .* (A(:) > 30)]), A, A + eye(6)}
    'kxschur_block', 1, {sparse([A(:), A(:) .* (A(:) > 30)]), A, [], [1 0]}
    'kxschur_block', 1, {sparse([A(:), A(:)]), A, eye(5)}
    'kxblas_threads', 2, {}
    'kxblas_threads', 1, {blas_threads}
    'kxblas_threads', 1, {0}
    'kxnewton_balance', 3, [{1, 203, 0.1, 0.1}, X]
    'kxnewton_balance', 3, [{1, 203, 0.1, 0.1}, X(1:5), {{1}}]
    'kxsplit_balance', 3, [{3, 203, 0.1, 0.1}, X]
    'kxsplit_balance', 3, [{3, 203, 0.1, 0.1}, X(1:5), {{1}}]
    'kxnewton_split_penalty_adapt', 3, {1, 0, 0, 600, 1, 1, samples, 2}
    'kxnewton_split_penalty_adapt', 3, {1, 0, 0, 600, 1, 1, sparse(samples), 2}
    'kxsplit_penalty_adapt', 3, {1, 0, 0, 2600, 1, 1, samples}
    'kxsplit_penalty_adapt', 3, {1, 0, 0, 2600, 1, 1, sparse(samples)}
    'kxnewton_inner_penalty_adapt', 3, {1, 0, 0, 5, 1, 2.01, 1}
    'kxnewton_inner_penalty_adapt', 3, {1, 0, 0, 5, 1, 2.01, {}}
    'kxnewton_split_penalty_restart', 1, {1, 3}
    'kxnewton_split_penalty_restart', 1, {1, []}
    'kxnewton_inner_penalty_restart', 1, {100, 3, 0, 12}
    'kxnewton_inner_penalty_restart', 1, {100, 3, 0, []}
  };
  modules = unique(cycle(:, 1));
  failed = 0;
  for m = 1:numel(modules)
    rows = cycle(strcmp(cycle(:, 1), modules{m}), :);
    run_calls(rows, calls);
    rss = rss_kib();
    for w = 1:3
      run_calls(rows, calls);
      rss(w + 1) = rss_kib();
    end
    grown = diff(rss);
    fprintf('%s: resident set %+d KiB, %+d KiB, %+d KiB over three runs of %d calls\n', modules{m}, ...
            grown, calls);
    failed = failed + all(grown > limit_kib);
  end
  fprintf('%d modules grew by more than %d KiB in each run\n', failed, limit_kib);
end

function run_calls(rows, count)
  for k = 1:count
    row = rows(mod(k - 1, size(rows, 1)) + 1, :);
    out = cell(1, row{2});
    try
      [out{:}] = feval(row{1}, row{3}{:});
    catch
    end
  end
end

function kib = rss_kib()
  text = fileread('/proc/self/status');
  kib = str2double(regexp(text, 'VmRSS:\s*(\d+)', 'tokens', 'once'));
end
