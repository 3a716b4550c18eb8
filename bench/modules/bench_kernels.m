function bench_kernels(plugin_dir)
% BENCH_KERNELS  Times kxlorentz and kxtrisubst against the fastest Octave
% code for the same results and prints their rows of the benchmarks' table
% (kx_bench_row; best of several runs).
% PLUGIN_DIR holds the Octave plug-ins (default: build/octave). From the
% repository:  octave-cli --no-gui --quiet --no-history --eval "addpath('bench/harness', 'bench/modules'); bench_kernels"
if nargin < 1
  plugin_dir = fullfile(bench_repository(), 'build', 'octave');
end
addpath(plugin_dir);
repeats = 20;
randn('seed', 1); rand('seed', 1);

for s = [3 10 1000]
  K = round(1e6 / s);
  dims = s * ones(1, K);
  v = randn(s * K, 1);
  [t_kx, y] = best_time(@() kxlorentz(dims, v), repeats);
  [t_oct, y_oct] = best_time(@() cone_projection(s, v), repeats);
  if ~isequal(y, y_oct)
    error('bench_kernels: kxlorentz and the Octave projection disagree for cones of size %d', s);
  end
  kx_bench_row('kxlorentz', sprintf('%d cones of size %d', K, s), t_kx, 'vectorised Octave', t_oct, NaN);
end

n = 1e5;
R = triu(sprandn(n, n, 18 / n), 1) + spdiags(10 + rand(n, 1), 0, n, n);
b = randn(n, 1);
[t_kx, y] = best_time(@() kxtrisubst(R, b), repeats);
[t_oct, y_oct] = best_time(@() R' \ b, repeats);
if norm(y - y_oct, Inf) > 1e-12 * norm(y_oct, Inf)
  error('bench_kernels: kxtrisubst and R''\\b disagree');
end
kx_bench_row('kxtrisubst', sprintf('n = %d, %d stored', n, nnz(R)), t_kx, 'R'' \ b', t_oct, NaN);
end

function [t, result] = best_time(f, repeats)
% The shortest of REPEATS timed calls of F, and its result.
  t = Inf;
  for k = 1:repeats
    tic;
    result = f();
    t = min(t, toc);
  end
end

function y = cone_projection(s, v)
% Projection of V onto cones of size S, vectorised over the cones, with the
% tail's squares summed in the same order as kxlorentz: row by row while the
% cones are short (fastest there), down the columns with sumsq otherwise.
% Exact for finite V, which is all the benchmark feeds it.
  X = reshape(v, s, []);
  t = X(1, :);
  if s <= 10
    ss = zeros(size(t));
    for i = 2:s
      ss = ss + X(i, :) .^ 2;
    end
  else
    ss = sumsq(X(2:end, :), 1);
  end
  r = sqrt(ss);
  outside = r > abs(t);
  inside = ~outside & t >= 0;
  a = (t + r) * 0.5;
  g = outside .* (a ./ (r + ~outside)) + inside;
  Y = X .* g;
  Y(1, :) = outside .* a + inside .* t;
  y = Y(:);
end
