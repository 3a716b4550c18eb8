function kx_bench_all(build_dir)
% KX_BENCH_ALL  Runs every benchmark against the build in BUILD_DIR and
% prints one table (KX_BENCH_ROW) after a line naming the machine. The
% standalone host's micro-benchmarks come from the Google Benchmark JSON
% that kx_bench wrote to BUILD_DIR/bench/kx_bench.json; `make bench` runs
% kx_bench first, then this. Two tables follow: the eigen modules beside
% all their peers (bench_spectral) and under 8 processes calling at once
% (bench_concurrent).
  build_dir = bench_absolute_path(build_dir);
  plugin_dir = fullfile(build_dir, 'octave');
  fprintf('machine: %s, %d CPUs (nproc); Octave %s\n\n', cpu_model(), nproc(), OCTAVE_VERSION);
  bench_kernels(plugin_dir);
  side_by_side = bench_spectral(plugin_dir);
  bench_rules(build_dir);
  harness_rows(fullfile(build_dir, 'bench', 'kx_bench.json'));
  fprintf('\nThe eigen modules beside every peer (median wall-clock times):\n\n%s\n', strjoin(side_by_side, '\n'));
  fprintf('\nUnder load: 8 processes call at once (bench_concurrent):\n\n%s\n', ...
          strjoin(bench_concurrent(plugin_dir, 8), '\n'));
end

% Rows of kx_bench: BM_<module>_call<args> is the module called through
% the standalone host; BM_<module>_limit<args>, or BM_<module>_limit alone,
% the floor that touches the same memory. Arguments are named (/name:value).
function harness_rows(json_file)
  results = jsondecode(fileread(json_file));
  runs = results.benchmarks;
  if isstruct(runs)
    runs = num2cell(runs);
  end
  names = cellfun(@(r) r.name, runs, 'UniformOutput', false);
  for k = 1:numel(runs)
    parts = regexp(names{k}, '^BM_(\w+)_call(.*)$', 'tokens', 'once');
    if isempty(parts)
      continue;
    end
    [module, args] = parts{:};
    t_limit = NaN;
    limit = find(strcmp(names, ['BM_' module '_limit' args]) | strcmp(names, ['BM_' module '_limit']), 1);
    if ~isempty(limit)
      t_limit = seconds_of(runs{limit});
    end
    case_name = ['standalone host' regexprep(args, '/(\w+):(\w+)', ', $1 = $2')];
    kx_bench_row(['kx' module], case_name, seconds_of(runs{k}), '', NaN, t_limit);
    % Further floors, BM_<module>_limit_<what><args>: a row each, against <what>.
    for j = 1:numel(runs)
      what = regexp(names{j}, ['^BM_' module '_limit_(\w+)' regexptranslate('escape', args) '$'], 'tokens', 'once');
      if ~isempty(what)
        kx_bench_row(['kx' module], [case_name ', against ' strrep(what{1}, '_', ' ')], seconds_of(runs{k}), ...
                     '', NaN, seconds_of(runs{j}));
      end
    end
  end
end

function s = seconds_of(run)
  scale = struct('ns', 1e-9, 'us', 1e-6, 'ms', 1e-3, 's', 1);
  s = run.real_time * scale.(run.time_unit);
end

function model = cpu_model()
  model = 'unknown CPU';
  [status, text] = system('sed -n "s/^model name\s*: *//p" /proc/cpuinfo | head -n 1');
  if status == 0 && ~isempty(strtrim(text))
    model = strtrim(text);
  end
end
