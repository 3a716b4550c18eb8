function lines = bench_concurrent(plugin_dir, processes, sizes)
% BENCH_CONCURRENT  PROCESSES octave-cli processes (default 8) call the eigen
% modules at once on matrices of the orders SIZES (default 10, 50, 200,
% 1000, 2000), each timing them as they come and on one thread
% (KX_NUM_THREADS=1) in turn under the same load (concurrent_worker).
% Returns the lines of a table: per order and case the median over the
% processes of each one's median times, the median over the processes of
% their ratio, and the worst ratio of one process.
%
%   octave-cli --eval "addpath('bench'); disp(strjoin(bench_concurrent('build/octave'), '\n'))"
  if nargin < 2
    processes = 8;
  end
  if nargin < 3
    sizes = [10 50 200 1000 2000];
  end
  plugin_dir = kx_absolute_path(plugin_dir);
  folder = tempname();
  mkdir(folder);
  here = fileparts(mfilename('fullpath'));
  worker = sprintf(['octave-cli --no-gui --no-history --quiet --no-window-system --eval ' ...
                    '"addpath(''%s''); addpath(''%s''); concurrent_worker(''%s'', $k, %d, [%s])"'], ...
                   here, plugin_dir, folder, processes, sprintf(' %d', sizes));
  [status, output] = system(sprintf('for k in $(seq %d); do %s & done; wait', processes, worker));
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
  confirm_recursive_rmdir(false, 'local');
  rmdir(folder, 's');

  lines = {sprintf(['| %d processes at once | kx as it comes | kx, 1 thread | as it comes / 1 thread | ' ...
                    'worst process |'], processes), '|---|---:|---:|---:|---:|'};
  first = results{1};
  for r = 1:numel(first{1})
    as_it_comes = cellfun(@(x) x{3}(r), results);
    one_thread = cellfun(@(x) x{4}(r), results);
    lines{end + 1} = sprintf('| N = %d, %s | %s | %s | %.2f | %.2f |', first{1}(r), first{2}{r}, ...
                             kx_duration(median(as_it_comes)), kx_duration(median(one_thread)), ...
                             median(as_it_comes ./ one_thread), max(as_it_comes ./ one_thread));
  end
end
