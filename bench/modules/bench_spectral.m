function side_by_side = bench_spectral(plugin_dir, part)
% BENCH_SPECTRAL  Times kxspectral and kxspectral_range beside the peers a
% user would pick instead, on the same random symmetric matrices, and
% prints their rows of the benchmarks' table (kx_bench_row, from median
% wall-clock times; the peer is NumPy's or SciPy's). Returns the lines of a
% second table with every peer side by side, for kx_bench_all to print
% after the first.
%
% Cases at each order N: all eigenvalues, all eigenpairs, the 10 smallest
% eigenpairs by index, and the eigenpairs in a value interval holding about
% 10% of the spectrum. kx runs three ways in turn, so that all see the same
% state of the machine: as it comes (one thread below the bridge's crossover
% order, otherwise the CPUs free for it), with KX_NUM_THREADS=1, and with
% KX_NUM_THREADS set to every CPU. The peers run in processes of their own:
% NumPy eigvalsh / eigh (LAPACK dsyevd) and SciPy eigh with subset_by_index
% / subset_by_value (its default driver for a subset, dsyevr) through
% /usr/bin/python3, and Octave's eig (dsyev) on Debian's threaded OpenBLAS
% and on the reference LAPACK, each chosen through LD_LIBRARY_PATH. Octave's
% eig skips the orders where one call would take minutes.
%
% The kx/limit column of the values and vectors rows is the bare dsyevd
% call through the same bridge with the buffers kxspectral uses, seen from
% Octave (kx_bare_dsyevd, a bench-only plug-in compiled into a temporary
% folder).
%
% Last come the rows of kxspectral built against the LAPACK Octave links
% (kx_make's 'host' linkage, into a temporary folder) at N = 2000, beside
% Octave's eig in the same octave-cli on Debian's threaded OpenBLAS.
% BENCH_SPECTRAL(PLUGIN_DIR, 'host') prints only these and returns no lines.
%
%   octave-cli --eval "addpath('bench/harness', 'bench/modules'); bench_spectral('build/octave')"
  if nargin < 1
    plugin_dir = fullfile('build', 'octave');
  end
  if nargin >= 2 && strcmp(part, 'host')
    host_lapack_rows();
    side_by_side = {};
    return;
  end
  plugin_dir = bench_absolute_path(plugin_dir);
  addpath(plugin_dir);
  [bare_dir, bare_cleanup] = bench_temp_folder();
  build_bare_call(plugin_dir, bare_dir);
  addpath(bare_dir);
  [folder, cleanup] = bench_temp_folder();

  sizes = [10 50 200 1000 2000 4000];
  cases = {'values', 'vectors', 'index', 'interval'};
  threads = {'', '1', sprintf('%d', nproc())};
  previous = getenv('KX_NUM_THREADS');
  kx = zeros(numel(sizes), numel(cases), numel(threads));
  limit = NaN(numel(sizes), numel(cases));
  python_cases = {};
  eig_cases = {};
  for i = 1:numel(sizes)
    n = sizes(i);
    randn('seed', n);
    B = randn(n);
    A = (B + B') / 2;
    write_matrix(folder, A);
    setenv('KX_NUM_THREADS', '1');
    w = kxspectral(A);
    [lo, hi] = tenth_of_spectrum(w);
    reps = repetitions(n);
    calls = {@() kxspectral(A), @() spectral_with_vectors(A), ...
             @() kxspectral_range(A, 1, min(n, 10), struct('abstol', 0, 'jobz', 1, 'range', 3)), ...
             @() kxspectral_range(A, lo, hi, struct('abstol', 0, 'jobz', 1, 'range', 2))};
    for c = 1:numel(cases)
      kx(i, c, :) = times_per_thread_setting(calls{c}, threads, reps);
    end
    setenv('KX_NUM_THREADS', '');
    limit(i, 1) = median_time(@() kx_bare_dsyevd(A, 0), reps);
    limit(i, 2) = median_time(@() kx_bare_dsyevd(A, 1), reps);
    python_cases{end + 1} = sprintf('%d:%d:%.17g:%.17g', n, reps, lo, hi);
    eig_cases{end + 1} = [n reps (n <= 2000) * max(1, round(reps / 2))];
  end
  setenv('KX_NUM_THREADS', previous);

  python = run_peer(sprintf('LD_LIBRARY_PATH=%s /usr/bin/python3 %s %s %s', threaded_openblas(), ...
                            bench_shell_quote(fullfile(bench_folder(), 'peers_eigh.py')), bench_shell_quote(folder), ...
                            strjoin(python_cases, ' ')));
  openblas = run_peer(octave_peer(threaded_openblas(), folder, eig_cases));
  eig_cases = cellfun(@(s) s .* [1 (s(1) <= 2000) (s(1) <= 1000)], eig_cases, 'UniformOutput', false);
  reference = run_peer(octave_peer('/usr/lib/x86_64-linux-gnu/blas:/usr/lib/x86_64-linux-gnu/lapack', folder, ...
                                   eig_cases));

  modules = {'kxspectral', 'kxspectral', 'kxspectral_range', 'kxspectral_range'};
  descriptions = {'values', 'vectors', '10 smallest by index', 'value interval, 10% of the spectrum'};
  peers = {'NumPy eigvalsh', 'NumPy eigh', 'SciPy eigh subset_by_index (dsyevr)', ...
           'SciPy eigh subset_by_value (dsyevr)'};
  side_by_side = bench_markdown_header({'module', 'case', 'kx', 'kx, 1 thread', sprintf('kx, %d threads', nproc()), ...
                                        'NumPy / SciPy', 'Octave eig, threaded OpenBLAS', ...
                                        'Octave eig, reference LAPACK'}, 'llrrrrrr');
  for i = 1:numel(sizes)
    n = sizes(i);
    for c = 1:numel(cases)
      t_peer = lookup(python, n, cases{c});
      kx_bench_row(modules{c}, sprintf('N = %d, %s', n, descriptions{c}), kx(i, c, 1), peers{c}, t_peer, limit(i, c));
      side_by_side{end + 1} = bench_markdown_row({modules{c}, sprintf('N = %d, %s', n, descriptions{c}), ...
                                                  bench_duration(kx(i, c, 1)), bench_duration(kx(i, c, 2)), ...
                                                  bench_duration(kx(i, c, 3)), bench_duration(t_peer), ...
                                                  bench_duration(lookup(openblas, n, cases{c})), ...
                                                  bench_duration(lookup(reference, n, cases{c}))});
    end
  end

  host_lapack_rows();

  % The bare call's folder goes with bare_cleanup, once Octave lets go of it.
  rmpath(bare_dir);
  clear('kx_bare_dsyevd');
end

function reps = repetitions(n)
  if n <= 50
    reps = 101;
  elseif n <= 200
    reps = 21;
  elseif n <= 1000
    reps = 5;
  else
    reps = 3;
  end
end

% Bounds (lo, hi] between neighbouring eigenvalues around the middle of the
% spectrum, holding about a tenth of it (at least one eigenvalue).
function [lo, hi] = tenth_of_spectrum(w)
  n = numel(w);
  first = max(1, floor(0.45 * n));
  last = min(n, first + max(1, round(0.1 * n)));
  lo = middle(w, first - 1);
  hi = middle(w, last);
end

function x = middle(w, k)
  if k < 1
    x = w(1) - 1;
  elseif k >= numel(w)
    x = w(end) + 1;
  else
    x = (w(k) + w(k + 1)) / 2;
  end
end

% Median times of f under each value of KX_NUM_THREADS ('' leaves it
% unset), after untimed calls for at least 50 ms (at least one call). A
% repetition times enough calls for a millisecond, so that calls of a few
% microseconds are not measured in ticks of tic and toc. Such short calls
% take the settings in turn within each repetition, so that a burst of
% other work on the machine falls on every setting alike. Longer calls take
% each setting's calls in a row, as in a solver's loop: taken in turn, calls
% at N = 2000 alternated between about 160 and 250 ms whatever the setting,
% as Octave's copies of the 32 MB input and output fell on reused or on
% fresh pages.
function t = times_per_thread_setting(f, settings, reps)
  times = zeros(reps, numel(settings));
  % The outputs of one call stay until the next call has made its own, as a
  % solver's variables do.
  outputs = cell(1, nargout(f));
  setenv('KX_NUM_THREADS', settings{1});
  warm_up = tic;
  calls = 0;
  while calls == 0 || toc(warm_up) < 0.05
    [outputs{:}] = f();
    calls = calls + 1;
  end
  batch = max(1, round(1e-3 * calls / toc(warm_up)));
  if batch > 1
    for k = 1:reps
      for s = 1:numel(settings)
        setenv('KX_NUM_THREADS', settings{s});
        start = tic;
        for b = 1:batch
          [outputs{:}] = f();
        end
        times(k, s) = toc(start) / batch;
      end
    end
  else
    for s = 1:numel(settings)
      setenv('KX_NUM_THREADS', settings{s});
      if s > 1
        [outputs{:}] = f();
      end
      for k = 1:reps
        start = tic;
        [outputs{:}] = f();
        times(k, s) = toc(start);
      end
    end
  end
  t = median(times, 1);
end

function t = median_time(f, reps)
  times = zeros(reps, 1);
  for k = 1:reps
    times(k) = f();
  end
  t = median(times);
end

function [V, D, info] = spectral_with_vectors(A)
  [V, D, info] = kxspectral(A);
end

function write_matrix(folder, A)
  fid = fopen(fullfile(folder, sprintf('A%d.bin', size(A, 1))), 'w');
  fwrite(fid, A, 'double');
  fclose(fid);
end

% The peers' command line: OPENBLAS_CORETYPE and OPENBLAS_L2_SIZE, when a
% machine sets them, would hold the peers' OpenBLAS to another core's
% kernels, so their timing runs without them.
% A PLUGIN_DIR, when given, is handed on to peer_eig, which times the
% kxspectral found there as well.
function cmd = octave_peer(library_path, folder, cases, plugin_dir)
  inputs = {folder, cases};
  if nargin >= 4
    inputs{end + 1} = plugin_dir;
  end
  call = ['peer_eig(' strjoin(cellfun(@bench_m_literal, inputs, 'UniformOutput', false), ', ') ')'];
  cmd = ['LD_LIBRARY_PATH=' bench_shell_quote(library_path) ' ' bench_octave_command({bench_folder()}, call)];
end

function results = run_peer(cmd)
  [status, output] = system(['env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ' cmd]);
  if status ~= 0
    error('bench_spectral: a peer failed (%s):\n%s', cmd, output);
  end
  results = textscan(output, '%f %s %f');
end

function t = lookup(results, n, name)
  pick = find(results{1} == n & strcmp(results{2}, name), 1);
  t = NaN;
  if ~isempty(pick)
    t = results{3}(pick);
  end
end

function folder = bench_folder()
  folder = fileparts(mfilename('fullpath'));
end

% kx_bare_dsyevd built into BARE_DIR against the bridge of PLUGIN_DIR.
function build_bare_call(plugin_dir, bare_dir)
  root = bench_repository();
  cmd = sprintf('mkoctfile --mex -O2 -std=c++17 -I%s -I%s %s -o %s -L%s -lkxlapack64 -Wl,-rpath,%s', ...
                bench_shell_quote(fullfile(root, 'host')), bench_shell_quote(fullfile(root, 'kernels')), ...
                bench_shell_quote(fullfile(bench_folder(), 'kx_bare_dsyevd.cpp')), ...
                bench_shell_quote(fullfile(bare_dir, 'kx_bare_dsyevd.mex')), bench_shell_quote(plugin_dir), ...
                bench_shell_quote(plugin_dir));
  [status, output] = system(cmd);
  if status ~= 0
    error('bench_spectral: building kx_bare_dsyevd failed:\n%s', output);
  end
end

function path = threaded_openblas()
  path = '/usr/lib/x86_64-linux-gnu/openblas-pthread';
end

% kxspectral through the host-LAPACK linkage and Octave's eig, both in one
% octave-cli whose LAPACK is the threaded OpenBLAS, at N = 2000 (the matrix
% of the rows above).
function host_lapack_rows()
  n = 2000;
  reps = repetitions(n);
  [folder, cleanup] = bench_temp_folder();
  plugin_dir = fullfile(folder, 'host');
  % The toolbox only for kx_make: plug-ins built there must not shadow the
  % build's for the benchmarks that follow.
  toolbox = fullfile(bench_repository(), 'toolbox');
  addpath(toolbox);
  evalc('kx_make(''kxspectral'', ''outdir'', plugin_dir, ''lapack'', ''host'')');
  rmpath(toolbox);
  randn('seed', n);
  B = randn(n);
  write_matrix(folder, (B + B') / 2);
  results = run_peer(octave_peer(threaded_openblas(), folder, {[n reps reps]}, plugin_dir));
  for name = {'values', 'vectors'}
    kx_bench_row('kxspectral', sprintf('N = %d, %s, host LAPACK (threaded OpenBLAS)', n, name{1}), ...
                 lookup(results, n, ['kx-' name{1}]), 'Octave eig', lookup(results, n, name{1}), NaN);
  end
end
