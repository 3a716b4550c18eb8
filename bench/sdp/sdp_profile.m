function sdp_profile(times, names, time_cap, files)
% SDP_PROFILE  Performance profile of the solvers, written as a PNG to each
% of FILES: for each solver the fraction of instances it solved within tau
% times the best solver's time, tau on a log scale from 1 to the ratio of
% the time cap to the fastest best time. TIMES is instances by solvers, Inf
% where a solver did not solve the instance; NAMES the legend's names.
  best = min(times, [], 2);
  ratios = times ./ best;
  tau_max = max([2; time_cap ./ best(isfinite(best))]);
  % gnuplot writes the PNG itself (pngcairo): no display, no Ghostscript.
  warning('off', 'Octave:gnuplot-graphics', 'local');
  warning('off', 'print:nogs', 'local');
  graphics_toolkit('gnuplot');
  f = figure('visible', 'off', 'position', [0 0 760 420]);
  for k = 1:size(times, 2)
    tau = unique([1; ratios(isfinite(ratios(:, k)), k); tau_max]);
    share = arrayfun(@(t) mean(ratios(:, k) <= t), tau);
    stairs(tau, share, 'linewidth', 1.5);
    hold on;
  end
  set(gca, 'xscale', 'log');
  axis([1 tau_max 0 1]);
  grid on;
  xlabel('tau: time within tau times the best solver''s');
  ylabel('fraction of instances solved');
  title(sprintf('Performance profile, %d instances', size(times, 1)));
  legend(names, 'location', 'eastoutside', 'interpreter', 'none');
  for k = 1:numel(files)
    print(f, files{k}, '-dpngcairo');
  end
  close(f);
end
