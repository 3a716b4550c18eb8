function peer_eig(folder, cases, plugin_dir)
% PEER_EIG  Times Octave's eig on the matrices that bench_spectral wrote to
% FOLDER (A<n>.bin, raw doubles) and prints "<n> <values|vectors> <median
% seconds>" per case. CASES is a cell of [n reps_values reps_vectors]; a
% count of 0 skips that case. bench_spectral runs it in its own octave-cli,
% with the LAPACK of the run chosen through LD_LIBRARY_PATH.
% PEER_EIG(FOLDER, CASES, PLUGIN_DIR) times the kxspectral of PLUGIN_DIR on
% the same matrices too, as the cases kx-values and kx-vectors.
  with_kx = nargin >= 3;
  if with_kx
    addpath(plugin_dir);
  end
  for k = 1:numel(cases)
    n = cases{k}(1);
    fid = fopen(fullfile(folder, sprintf('A%d.bin', n)), 'r');
    A = reshape(fread(fid, n * n, 'double'), n, n);
    fclose(fid);
    print_time(n, 'values', @() eig(A), cases{k}(2));
    print_time(n, 'vectors', @() eig_with_vectors(A), cases{k}(3));
    if with_kx
      print_time(n, 'kx-values', @() kxspectral(A), cases{k}(2));
      print_time(n, 'kx-vectors', @() kxspectral_with_vectors(A), cases{k}(3));
    end
  end
end

function print_time(n, name, f, reps)
  if reps == 0
    return;
  end
  f();
  times = zeros(reps, 1);
  for k = 1:reps
    start = tic;
    f();
    times(k) = toc(start);
  end
  printf('%d %s %.9g\n', n, name, median(times));
  fflush(stdout);
end

function [V, D] = eig_with_vectors(A)
  [V, D] = eig(A);
end

% Three outputs: with two, kxspectral returns the eigenvalues and info.
function [V, D, info] = kxspectral_with_vectors(A)
  [V, D, info] = kxspectral(A);
end
