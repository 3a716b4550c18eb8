function theta_partial_table(s)
% THETA_PARTIAL_TABLE  bench_theta's second table, under its settings S:
% graphs whose solutions have low rank (3 for odd cycles, at most n for the
% Kneser graphs of the k-subsets of n elements), so that V has few negative
% eigenvalues and both solvers compute those alone (kxspectral_range).
% theta_admm and kxsdp each run with every eigenpair and with the default.
  graphs = {
    'cycle C(201)',      {'cycle', 201}
    'Kneser K(12, 4)',   {'kneser', 12, 4}
  };
  tol = s.tol(1);
  fprintf('\nFew negative eigenvalues: theta_admm and kxsdp at tol %.0e with every eigenpair (full) and with\n', tol);
  fprintf('one side''s alone when the last iterate had few (auto, the default).\n\n');
  header = bench_markdown_header({'graph', 'n', 'solver', 'spectrum', 'theta', 'iterations', 'eigen calls', ...
                                  'time in eigen', 'time'});
  fprintf('%s\n', header{:});
  for g = 1:size(graphs, 1)
    A = theta_graph(graphs{g, 2}{:});
    file = fullfile(s.work, 'graph.dat-s');
    sdp_theta_file(file, A);
    for solver = {'theta_admm', 'kxsdp'}
      for spectrum = {'full', 'auto'}
        opts = struct('tol', tol, 'spectrum', spectrum{1});
        if strcmp(solver{1}, 'kxsdp')
          opts.verbose = 0;
        end
        r = theta_solve(s, file, solver{1}, opts);
        fprintf('%s\n', bench_markdown_row({graphs{g, 1}, sprintf('%d', size(A, 1)), solver{1}, spectrum{1}, ...
                                            theta_text(r), theta_iterations_text(r), calls_text(r), ...
                                            theta_seconds_text(r, 'time_eigen'), theta_seconds_text(r, 'time')}));
      end
    end
  end
end

function text = theta_text(r)
  text = '-';
  if isfield(r, 'theta')
    text = sprintf('%.8f', r.theta);
  end
end

function text = calls_text(r)
  text = '-';
  if isfield(r, 'eig_full')
    text = sprintf('%d / %d', r.eig_full, r.eig_partial);
  end
end
