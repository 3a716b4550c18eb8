function theta_run(result_file, problem_file, solver, opts)
% THETA_RUN  One solve of bench_theta in a process of its own: SOLVER
% ('theta_admm' or 'kxsdp') with the options OPTS on the theta program of
% the SDPA file PROBLEM_FILE (row 1 the trace, every other row one edge, as
% SDP_THETA_FILE and SDPLIB write them). The results go to RESULT_FILE as
% lines "name value" (BENCH_WRITE_PAIRS):
%   status, theta    the solver's status and its theta, -(c'x + b'y) / 2
%   iter, time       iterations and seconds of the solve
%   time_eigen       of them in kxspectral and kxspectral_range
%   eig_full, eig_partial   calls of each
%   rss              the process's peak resident set during the solve,
%                    bytes: reading the file takes more at large n
%   dimacs           the six DIMACS errors of the pair (x, y), judged alike
%                    for both solvers, whose own measures differ: on the
%                    program as kxsdp_read returns it, with z = c - A'y
%                    exactly and the cone violations of x and z their least
%                    eigenvalues
% A solve stopped by a limit says so in status; its warning would only
% repeat it.
  warning('off', 'theta_admm:max_iter');
  warning('off', 'kxsdp:max_iter');
  P = kxsdp_read(problem_file);
  n = P.K.s;
  [rows, cols, coefficients] = find(P.A(2:end, :));
  reset_peak_memory();
  switch solver
    case 'theta_admm'
      [i, j] = ind2sub([n n], cols);
      [~, info] = theta_admm(full(sparse(i, j, 1, n, n)) > 0, opts);
      x = info.X(:);
      % theta_admm's dual is A'y = dobj I + W; each edge's row holds its
      % coefficient twice, at (i, j) and (j, i).
      y = [info.dobj; accumarray(rows, info.W(cols) ./ coefficients, [numel(P.b) - 1, 1]) / 2];
      r.time_eigen = info.time_eigen;
    case 'kxsdp'
      [x, y, info] = kxsdp(P, opts);
      r.time_eigen = module_time(info, 'kxspectral') + module_time(info, 'kxspectral_range');
  end
  r.rss = peak_memory();
  r.status = info.status;
  r.theta = -(P.c' * x + P.b' * y) / 2;
  r.iter = info.iter;
  r.time = info.time;
  r.eig_full = info.eig_full;
  r.eig_partial = info.eig_partial;
  r.dimacs = dimacs_errors(P, x, y);
  bench_write_pairs(result_file, r);
end

% Linux keeps the peak resident set in /proc/self/status (VmHWM); writing 5
% to /proc/self/clear_refs resets it to the current size.
function reset_peak_memory()
  fid = fopen('/proc/self/clear_refs', 'w');
  if fid >= 0
    fprintf(fid, '5');
    fclose(fid);
  end
end

function bytes = peak_memory()
  bytes = 1024 * bench_number_after(fileread('/proc/self/status'), 'VmHWM:');
end

function e = dimacs_errors(P, x, y)
  n = P.K.s;
  z = P.c - P.A' * y;
  pobj = P.c' * x;
  dobj = P.b' * y;
  objectives = 1 + abs(pobj) + abs(dobj);
  e = [norm(P.A * x - P.b) / (1 + norm(P.b, 1)), max(0, -least_eigenvalue(x, n)) / (1 + norm(P.b, 1)), 0, ...
       max(0, -least_eigenvalue(z, n)) / (1 + norm(P.c, 1)), (pobj - dobj) / objectives, x' * z / objectives];
end

function lambda = least_eigenvalue(v, n)
  M = reshape(v, n, n);
  lambda = min(eig((M + M') / 2));
end

function t = module_time(info, module)
  t = 0;
  if isfield(info.time_modules, module)
    t = info.time_modules.(module);
  end
end
