function lines = bench_concurrent(plugin_dir, processes, sizes)
% BENCH_CONCURRENT  PROCESSES octave-cli processes (default 8) call the eigen
% modules at once on matrices of the orders SIZES (default 10, 50, 200,
% 1000, 2000), each timing them as they come and on one thread
% (KX_NUM_THREADS=1) in turn under the same load (concurrent_worker).
% Returns the lines of a table: per order and case the median over the
% processes of each one's median times, the median over the processes of
% their ratio, and the worst ratio of one process.
%
%   octave-cli --eval "addpath('bench/harness', 'bench/modules'); disp(strjoin(bench_concurrent('build/octave'), '\n'))"
  if nargin < 2
    processes = 8;
  end
  if nargin < 3
    sizes = [10 50 200 1000 2000];
  end
  plugin_dir = bench_absolute_path(plugin_dir);
  [folder, cleanup] = bench_temp_folder();
  workers = cell(1, processes);
  for k = 1:processes
    call = sprintf('concurrent_worker(%s, %d, %d, %s)', bench_m_literal(folder), k, processes, bench_m_literal(sizes));
    workers{k} = [bench_octave_command({fileparts(mfilename('fullpath')), plugin_dir}, call) ' & '];
  end
  [status, output] = system([workers{:} 'wait']);
  results = cell(processes, 1);
  for k = 1:processes
    file = fullfile(folder, sprintf('worker%d.txt', k));
    if status ~= 0 || ~exist(file, 'file')
      error('bench_concurrent: worker %d failed:\n%s', k, output);
    end
    fid = fopen(file);
    results{k} = textscan(fid, '%f %s %f %f');
    fclose(fid);
  end

  lines = bench_markdown_header({sprintf('%d processes at once', processes), 'kx as it comes', 'kx, 1 thread', ...
                                 'as it comes / 1 thread', 'worst process'}, 'lrrrr');
  first = results{1};
  for r = 1:numel(first{1})
    as_it_comes = cellfun(@(x) x{3}(r), results);
    one_thread = cellfun(@(x) x{4}(r), results);
    lines{end + 1} = bench_markdown_row({sprintf('N = %d, %s', first{1}(r), first{2}{r}), ...
                                         bench_duration(median(as_it_comes)), bench_duration(median(one_thread)), ...
                                         sprintf('%.2f', median(as_it_comes ./ one_thread)), ...
                                         sprintf('%.2f', max(as_it_comes ./ one_thread))});
  end
end
