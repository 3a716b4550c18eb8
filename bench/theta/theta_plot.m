function theta_plot(rows, tols, plot_file)
% THETA_PLOT  bench_theta's log-log plot of time against the number of
% constraints, written as a PNG to PLOT_FILE: a curve for theta_admm and for
% kxsdp at each tolerance of TOLS, and one for SDPA. ROWS has per solve the
% fields m, tol, and the times admm, kxsdp and sdpa (NaN unless solved).
  % gnuplot writes the PNG itself (pngcairo): no display, no Ghostscript.
  warning('off', 'Octave:gnuplot-graphics', 'local');
  warning('off', 'print:nogs', 'local');
  graphics_toolkit('gnuplot');
  f = figure('visible', 'off', 'position', [0 0 640 420]);
  curves = {};
  for k = 1:numel(tols)
    curves(end + 1, :) = {sprintf('theta_admm, tol %.0e', tols(k)), [rows.tol] == tols(k), 'admm', '-o'};
    curves(end + 1, :) = {sprintf('kxsdp, tol %.0e', tols(k)), [rows.tol] == tols(k), 'kxsdp', '--s'};
  end
  curves(end + 1, :) = {'SDPA', [rows.tol] == tols(1), 'sdpa', '-^'};
  drawn = false(size(curves, 1), 1);
  for k = 1:size(curves, 1)
    [~, pick, field, style] = curves{k, :};
    times = [rows.(field)];
    pick = pick & ~isnan(times);
    drawn(k) = any(pick);
    if drawn(k)
      loglog([rows(pick).m], times(pick), style, 'linewidth', 1.5);
      hold on;
    end
  end
  grid on;
  xlabel('constraints (edges + 1)');
  ylabel('time (s)');
  title('Lovasz theta of Paley graphs P(q)');
  legend(curves(drawn, 1), 'location', 'northwest', 'interpreter', 'none');
  print(f, plot_file, '-dpngcairo');
  close(f);
end
