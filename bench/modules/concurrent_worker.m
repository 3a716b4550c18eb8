function concurrent_worker(folder, id, peers, sizes)
% CONCURRENT_WORKER  One of the processes of bench_concurrent: at each order
% of SIZES, once all PEERS processes have reached it, times kxspectral (values,
% vectors) and kxspectral_range (10 smallest by index) as they come and with
% KX_NUM_THREADS=1, the two taken in turn so that both see the same load,
% and writes "<n> <case> <median as it comes> <median on one thread>" lines
% to FOLDER/worker<ID>.txt.
  out = fopen(fullfile(folder, sprintf('worker%d.txt', id)), 'w');
  thread_settings = {'', '1'};
  for n = sizes
    randn('seed', n);
    B = randn(n);
    A = (B + B') / 2;
    by_index = struct('abstol', 0, 'jobz', 1, 'range', 3);
    calls = {'values', @() kxspectral(A); 'vectors', @() vectors(A); ...
             'index', @() kxspectral_range(A, 1, min(n, 10), by_index)};
    wait_for_peers(folder, n, id, peers);
    for c = 1:size(calls, 1)
      reps = max(3, round(4e3 / n));
      times = zeros(reps, 2);
      for k = 1:reps
        for mode = circshift(1:2, k)
          setenv('KX_NUM_THREADS', thread_settings{mode});
          start = tic;
          calls{c, 2}();
          times(k, mode) = toc(start);
        end
      end
      fprintf(out, '%d %s %.9g %.9g\n', n, calls{c, 1}, median(times));
    end
  end
  fclose(out);
end

function [V, D] = vectors(A)
  [V, D] = kxspectral(A);
end

% A barrier through files: each process marks its arrival at order n and
% waits until all have arrived.
function wait_for_peers(folder, n, id, peers)
  fclose(fopen(fullfile(folder, sprintf('at%d_%d', n, id)), 'w'));
  while numel(dir(fullfile(folder, sprintf('at%d_*', n)))) < peers
    pause(0.01);
  end
end
