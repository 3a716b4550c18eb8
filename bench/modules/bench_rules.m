function bench_rules(build_dir)
% BENCH_RULES  Times each parameter rule's plug-in against an Octave-language
% implementation of the same rule (bench/modules/rules_octave/<rule>_m.m)
% and against kxempty, a plug-in that only creates its outputs (the floor
% of any plug-in call), with the same arguments and outputs, and prints
% their rows of the benchmarks' table (kx_bench_row; the empty plug-in is
% the limit).
%
%   octave-cli --no-gui --quiet --no-history --eval "addpath('bench/harness', 'bench/modules'); bench_rules('build')"
%
% BUILD_DIR is the build folder (default build): the rules come from its
% octave/ folder, kxempty from bench/octave/. Rules not built are skipped.
% Times are microseconds per call as a solver makes it, in a loop of calls,
% the best of seven loops; the target is a plug-in within 1.2x of the floor.
% The balancing rules are timed with large data at a call that measures the
% data (a checkpoint) and at one that must not touch it.
  if nargin < 1
    build_dir = 'build';
  end
  here = fileparts(mfilename('fullpath'));
  addpath(fullfile(build_dir, 'octave'));
  addpath(fullfile(build_dir, 'bench', 'octave'));
  addpath(fullfile(here, 'rules_octave'));
  if exist('kxempty') ~= 3
    error('bench_rules: kxempty is not built in %s', fullfile(build_dir, 'bench', 'octave'));
  end

  rand('seed', 7);
  X = cell(1, 6);
  for k = 1:6
    X{k} = rand(1000);  % 8 MB each
  end
  few = 0.5 * ones(20, 1);
  % rule, call, arguments; every rule returns the outputs it is asked for.
  cases = {
    'kxnewton_split_penalty_adapt', 'every call (iter 7)', {1, 3, 2, 7, 0.5, 1, few, 2}, 3
    'kxnewton_split_penalty_adapt', 'sample rule, 20 samples (iter 600)', {1, 3, 2, 600, 0.5, 1, few, 2}, 3
    'kxsplit_penalty_adapt', 'every call (iter 7)', {1, 3, 2, 7, 0.5, 1, few}, 3
    'kxsplit_penalty_adapt', 'sample rule, 20 samples (iter 2600)', {1, 3, 2, 2600, 0.5, 1, few}, 3
    'kxnewton_inner_penalty_adapt', 'every call (iter 7)', {1, 3, 2, 7, 1, 2.01, 1}, 3
    'kxnewton_inner_penalty_adapt', 'check iteration (iter 5)', {1, 3, 2, 5, 1, 2.01, 1}, 3
    'kxnewton_split_penalty_restart', 'every call', {1, 3}, 1
    'kxnewton_inner_penalty_restart', 'every call', {1, 3, 1, 4}, 1
    'kxnewton_balance', '6 x 1000^2 data, no checkpoint (iter 204)', [{1, 204, 0.1, 0.1}, X], 3
    'kxnewton_balance', '6 x 1000^2 data, checkpoint (iter 203)', [{1, 203, 0.1, 0.1}, X], 3
    'kxsplit_balance', '6 x 1000^2 data, no checkpoint (iter 400)', [{3, 400, 0.1, 0.1}, X], 3
    'kxsplit_balance', '6 x 1000^2 data, checkpoint (iter 406)', [{3, 406, 0.1, 0.1}, X], 3
  };

  for r = 1:size(cases, 1)
    [name, call, args, nout] = cases{r, :};
    if exist(name) ~= 3
      kx_bench_row(name, [call ', not built'], NaN, '', NaN, NaN);
      continue;
    end
    contenders = {str2func(name), str2func([name '_m']), @kxempty};
    t = time_interleaved(contenders, args, nout);
    kx_bench_row(name, call, t(1) * 1e-6, 'Octave-language rule', t(2) * 1e-6, t(3) * 1e-6);
  end
end

% Microseconds per call of each function in F, called with ARGS and NOUT
% outputs: the best of seven loops each, the loops of the functions taking
% turns so that a slower spell of the machine falls on all of them alike.
% Each loop makes enough calls to last about 0.05 s.
function us = time_interleaved(f, args, nout)
  for j = 1:numel(f)
    loop_of(f{j}, args, nout, 3);  % load and warm up
  end
  n = max(10, min(20000, round(0.05 / (loop_of(f{1}, args, nout, 10) / 10))));
  best = Inf(1, numel(f));
  for run = 1:7
    for j = 1:numel(f)
      best(j) = min(best(j), loop_of(f{j}, args, nout, n));
    end
  end
  us = best / n * 1e6;
end

% Seconds for N calls.
function s = loop_of(f, args, nout, n)
  out = cell(1, nout);
  tic;
  for k = 1:n
    [out{:}] = f(args{:});
  end
  s = toc;
end
