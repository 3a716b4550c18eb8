function folder = bench_repository()
% BENCH_REPOSITORY  The repository's root folder, which holds bench/: the
% benches find the solver, the toolbox and the sources from there.
  folder = fileparts(fileparts(fileparts(mfilename('fullpath'))));
end
