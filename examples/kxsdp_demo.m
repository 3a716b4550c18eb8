function result = kxsdp_demo()
% KXSDP_DEMO  The conic solver on a small problem in SDPA's sparse format,
% examples/kxsdp_small.dat-s (a linear block and two semidefinite blocks;
% its comments derive the optimal value 16/3 + sqrt(2)), with its log.
  file = fullfile(fileparts(mfilename('fullpath')), 'kxsdp_small.dat-s');
  optimum = 16 / 3 + sqrt(2);
  fprintf('kxsdp on %s (optimal value 16/3 + sqrt(2) = %.10f):\n', 'kxsdp_small.dat-s', optimum);
  P = kxsdp_read(file);
  [~, ~, info] = kxsdp(P, struct('log_every', 25));
  result.error = abs(info.objective - optimum) / optimum;
  result.solved = strcmp(info.status, 'solved');
  fprintf('%s in %d iterations, %.2f s: objective %.10f (relative error %.1e), DIMACS errors at most %.1e\n', ...
          info.status, info.iter, info.time, info.objective, result.error, max(abs(info.dimacs)));
end
