function kx_make(varargin)
%KX_MAKE  Builds the kx plug-ins for the running host, MATLAB or Octave.
%   KX_MAKE builds the plug-in of every module in the list
%   private/kx_modules.txt into the folder of this file, beside their help
%   files.
%   KX_MAKE(NAME) builds only the module NAME, for example
%   KX_MAKE('kxlorentz').
%   KX_MAKE(..., 'outdir', DIR) builds into the folder DIR instead (made
%   when missing) and copies there the help file of every module it
%   builds, so that help finds it beside its plug-in, KX_SELFTEST with its
%   checks and the list of modules, and the solver KXSDP with KXSDP_READ,
%   so that DIR stands on its own.
%   KX_MAKE(..., 'lapack', L) (Octave) chooses the LAPACK and BLAS of the
%   modules that call them (the list's lapack column): 'bridge' or 'host',
%   as below.
%
%   The sources are read from the folders above this file's: host/,
%   kernels/, newton/, split/ and cmake/. Every plug-in is compiled as
%   C++17 with no contraction into fused multiply-adds and no reassociation,
%   since the order of every sum and product is part of the modules'
%   results.
%
%   MATLAB: mex -R2017b (-largeArrayDims before R2018a) with the C++
%   compiler that mex -setup C++ chose. The modules that call LAPACK or
%   BLAS link MATLAB's own (libmwlapack, libmwblas), whose integers are
%   64-bit.
%   Octave: mkoctfile --mex, against Octave's mex.h. The plug-ins that call
%   LAPACK or BLAS call one of two; kx_make prints which:
%     'bridge'  a private bridge, libkxlapack64.so, built from the static
%               64-bit-integer threaded OpenBLAS of Debian's
%               libopenblas64-pthread-dev (or the libopenblas64.a that the
%               environment variable KX_OPENBLAS64 names) and placed beside
%               them: Octave has its own LAPACK loaded under the same
%               routine names. An archive that does not define dsyevd_,
%               dsyevx_, dgemm_, dsymm_, dsyrk_, dsyr2k_, dtrsv_ and dtrsm_
%               under these plain names with 64-bit integers is refused. Linux
%               only; the default where that library is found.
%     'host'    the LAPACK Octave itself links (mkoctfile -p LAPACK_LIBS),
%               at the integer width of Octave's configuration; with 32-bit
%               integers matrices of order 32767 and more are refused by
%               kxspectral (268435456 and more by kxspectral_range). The
%               default elsewhere (Windows, macOS, Fedora, conda).
%
%   Then run KX_SELFTEST.
%
%   See also KX_SELFTEST.
  [only, outdir, lapack] = parse_options(varargin);
  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if exist(fullfile(root, 'host', 'kx_mex.h'), 'file') ~= 2
    error('kx_make: the sources are not beside the toolbox folder (no %s).', ...
          fullfile(root, 'host', 'kx_mex.h'));
  end

  modules = kx_modules();
  if ~isempty(only)
    pick = strcmp(modules(:, 1), only);
    if ~any(pick)
      error('kx_make: there is no module named ''%s''.', only);
    end
    modules = modules(pick, :);
  end

  if isempty(outdir)
    outdir = here;
  end
  if ~exist(outdir, 'dir')
    mkdir(outdir);
  end
  outdir = absolute_folder(outdir);
  copy_help = ~strcmp(outdir, absolute_folder(here));

  in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
  if ~in_octave && ~isempty(lapack)
    error('kx_make: ''lapack'' chooses among Octave''s linkages; MATLAB''s plug-ins link libmwlapack and libmwblas.');
  end
  linkage = '';
  if in_octave && any([modules{:, 3}])
    linkage = octave_lapack(lapack, outdir);
    if strcmp(linkage.name, 'bridge')
      build_octave_bridge(root, outdir, linkage.openblas);
    end
  end
  for k = 1:size(modules, 1)
    name = modules{k, 1};
    source = fullfile(root, modules{k, 2}, [name '.cpp']);
    clear(name);
    if in_octave
      link = {};
      if modules{k, 3}
        link = linkage.flags;
      end
      build_octave(root, source, name, outdir, link);
    else
      build_matlab(root, source, outdir, modules{k, 3});
    end
    if copy_help
      copyfile(fullfile(here, [name '.m']), outdir);
    end
    fprintf('kx_make: built %s\n', name);
  end
  if copy_help
    copyfile(fullfile(here, 'kx_selftest.m'), outdir);
    [~, ~] = mkdir(fullfile(outdir, 'private'));
    copyfile(fullfile(here, 'private', '*.m'), fullfile(outdir, 'private'));
    copyfile(fullfile(here, 'private', 'kx_modules.txt'), fullfile(outdir, 'private'));
    % The solver beside the modules it calls.
    copyfile(fullfile(root, 'solver', '*.m'), outdir);
    copyfile(fullfile(root, 'solver', 'private', '*.m'), fullfile(outdir, 'private'));
  end
  % The host read the folders before the plug-ins existed: without this, a
  % call in this session would still reach their help files.
  rehash;
end

function [only, outdir, lapack] = parse_options(args)
  only = '';
  outdir = '';
  lapack = '';
  k = 1;
  while k <= numel(args)
    if ~ischar(args{k})
      error('kx_make: argument %d is not text.', k);
    elseif strcmpi(args{k}, 'outdir')
      if k == numel(args)
        error('kx_make: ''outdir'' needs a folder.');
      end
      outdir = args{k + 1};
      k = k + 2;
    elseif strcmpi(args{k}, 'lapack')
      if k == numel(args) || ~ischar(args{k + 1}) || ~any(strcmp(args{k + 1}, {'bridge', 'host'}))
        error('kx_make: ''lapack'' needs ''bridge'' or ''host''.');
      end
      lapack = args{k + 1};
      k = k + 2;
    elseif isempty(only)
      only = args{k};
      k = k + 1;
    else
      error('kx_make: give at most one module name.');
    end
  end
end

function folder = absolute_folder(folder)
  previous = cd(folder);
  folder = pwd;
  cd(previous);
end

function dirs = include_dirs(root)
  dirs = {fullfile(root, 'host'), fullfile(root, 'kernels'), fullfile(root, 'newton')};
end

% MATLAB: mex with the 64-bit array API (-R2017b from R2018a, where that
% option appeared; -largeArrayDims before); the modules that call LAPACK or
% BLAS take the plain names that libmwlapack and libmwblas export
% (KX_HOST_MATLAB), and link both. The flags follow
% the compiler's flag style, not its maker: MSVC-style drivers (Microsoft's,
% and Intel's on Windows, whose default floating-point model reassociates)
% read COMPFLAGS, the others CXXFLAGS. Each folder goes in quoted, so paths
% with spaces survive mex's command line.
function build_matlab(root, source, outdir, lapack)
  compiler = mex.getCompilerConfigurations('C++', 'Selected');
  if isempty(compiler)
    error('kx_make: mex has no C++ compiler; run mex -setup C++.');
  end
  if verLessThan('matlab', '9.4')
    api = '-largeArrayDims';
  else
    api = '-R2017b';
  end
  args = {api, '-DKX_HOST_MATLAB'};
  dirs = include_dirs(root);
  for k = 1:numel(dirs)
    args{end + 1} = ['-I"' dirs{k} '"'];
  end
  args = [args, {'-outdir', outdir}];
  msvc_style = ispc && isempty(strfind(lower([compiler(1).Name ' ' compiler(1).ShortName]), 'mingw'));
  if msvc_style
    args{end + 1} = 'COMPFLAGS=$COMPFLAGS /std:c++17 /fp:precise';
  else
    % Intel's compilers of this style need their precise model too, before
    % the options that then turn contraction off.
    flags = '-std=c++17';
    if strncmpi(compiler(1).Manufacturer, 'Intel', 5)
      flags = [flags ' -fp-model=precise'];
    end
    args{end + 1} = ['CXXFLAGS=$CXXFLAGS ' flags ' -ffp-contract=off -fno-fast-math'];
  end
  if lapack
    if ispc
      if msvc_style
        libdir = 'microsoft';
      else
        libdir = 'mingw64';
      end
      libs = fullfile(matlabroot, 'extern', 'lib', 'win64', libdir);
      args = [args, {fullfile(libs, 'libmwlapack.lib'), fullfile(libs, 'libmwblas.lib')}];
    else
      args = [args, {'-lmwlapack', '-lmwblas'}];
    end
  end
  mex(args{:}, source);
end

% Octave: mkoctfile --mex, which knows the platform's way to a plug-in (on
% Windows it links Octave's libraries, which provide the MEX API there), with
% the same compiler flags as the CMake build. On Linux mexFunction becomes
% the one export; `link` holds the LAPACK of the plug-ins that call it.
% mkoctfile quotes every argument but its output file, so a folder whose
% name holds a space is built from inside it, under a bare file name (only
% then: a change of folder drops relative entries of the caller's path).
function build_octave(root, source, name, outdir, link)
  args = {'--mex'};
  dirs = include_dirs(root);
  for k = 1:numel(dirs)
    args{end + 1} = ['-I' dirs{k}];
  end
  output = fullfile(outdir, [name '.mex']);
  if any(isspace(outdir))
    output = [name '.mex'];
    folder = cd(outdir);
    restore_folder = onCleanup(@() cd(folder));
  end
  args = [args, {source, '-o', output}, link];
  if on_linux()
    args{end + 1} = ['-Wl,--version-script=' fullfile(root, 'cmake', 'mex.map')];
  end
  flags = getenv('CXXFLAGS');
  restore_flags = onCleanup(@() setenv('CXXFLAGS', flags));
  setenv('CXXFLAGS', module_flags());
  [text, status] = mkoctfile(args{:});
  if status ~= 0
    fprintf('%s\n', text);
    error('kx_make: building %s failed.', name);
  end
end

% The LAPACK and BLAS of the plug-ins that call them in Octave: the
% linkage's name, the static OpenBLAS of the bridge, and the flags that link
% a plug-in to it.
function linkage = octave_lapack(lapack, outdir)
  openblas = static_openblas64();
  if isempty(lapack)
    if isempty(openblas)
      lapack = 'host';
    else
      lapack = 'bridge';
    end
  end
  linkage = struct('name', lapack, 'openblas', openblas, 'flags', {{}});
  if strcmp(lapack, 'bridge')
    if ~on_linux()
      error('kx_make: the LAPACK bridge builds on Linux only; use kx_make(..., ''lapack'', ''host'').');
    elseif isempty(openblas)
      error(['kx_make: the static 64-bit-integer OpenBLAS was not found (%s); install ' ...
             'libopenblas64-pthread-dev or set KX_OPENBLAS64 to its libopenblas64.a.'], default_openblas64());
    end
    % The bridge is found beside the plug-ins. The rpath passes two shells
    % (mkoctfile's and the compiler command's), so its $ is escaped twice.
    linkage.flags = {['-L' outdir], '-lkxlapack64', '-Wl,-rpath,\\\$ORIGIN'};
    fprintf('kx_make: LAPACK: the private 64-bit bridge libkxlapack64.so, from %s\n', openblas);
  else
    bytes = host_lapack_width();
    libs = regexp(strtrim([mkoctfile('-p', 'LAPACK_LIBS') ' ' mkoctfile('-p', 'BLAS_LIBS')]), '\s+', 'split');
    libs = libs(~cellfun('isempty', libs));
    linkage.flags = [{'-DKX_LAPACK_HOST', sprintf('-DKX_LAPACK_INT_BYTES=%d', bytes)}, libs];
    fprintf('kx_make: LAPACK: Octave''s own (%s), %d-bit integers\n', strjoin(libs, ' '), 8 * bytes);
  end
end

% The static ILP64 OpenBLAS the bridge holds, or '' where there is none.
function openblas = static_openblas64()
  openblas = getenv('KX_OPENBLAS64');
  if isempty(openblas) && on_linux()
    openblas = default_openblas64();
  end
  if isempty(openblas) || exist(openblas, 'file') ~= 2
    openblas = '';
  end
end

function openblas = default_openblas64()
  [status, multiarch] = system(sprintf('%s -print-multiarch', octave_cxx()));
  if status ~= 0
    multiarch = '';
  end
  openblas = fullfile('/usr/lib', strtrim(multiarch), 'openblas64-pthread', 'libopenblas64.a');
end

% The bytes of a LAPACK integer of the LAPACK Octave links: Octave's Fortran
% integer, as its build configuration records it. The self-test's binding
% check proves it against the library at run time.
function bytes = host_lapack_width()
  config = fullfile(strtrim(mkoctfile('-p', 'OCTINCLUDEDIR')), 'octave-config.h');
  text = '';
  if exist(config, 'file') == 2
    text = fileread(config);
  end
  token = regexp(text, 'define\s+OCTAVE_SIZEOF_F77_INT_TYPE\s+(\d+)', 'tokens', 'once');
  if isempty(token) || ~any(strcmp(token{1}, {'4', '8'}))
    error('kx_make: Octave''s configuration (%s) gives no Fortran integer width.', config);
  end
  bytes = str2double(token{1});
end

function linux = on_linux()
  linux = isunix() && ~ismac();
end

% The bridge holds the static ILP64 OpenBLAS with every archive symbol
% hidden and exports only its uniquely named entries, so the plug-ins never
% bind to the 32-bit LAPACK and BLAS that Octave has loaded. It sets
% the thread count of each call itself; --wrap=getenv gives the archive the
% bridge's own start-up settings (host/lapack64/kx_threads.cpp). The GNU
% linker's options hide the archive, hence Linux only.
function build_octave_bridge(root, outdir, openblas)
  bridge = fullfile(root, 'host', 'lapack64');
  check_archive(root, bridge, openblas);
  cmd = sprintf(['%s %s -fPIC -shared -I"%s" "%s" "%s" -o "%s" "%s" -l:libgfortran.so.5 -pthread -lm ' ...
                 '-Wl,--no-undefined -Wl,--exclude-libs,ALL -Wl,--wrap=getenv -Wl,--version-script="%s"'], ...
                octave_cxx(), module_flags(), fullfile(root, 'host'), fullfile(bridge, 'kx_lapack64.cpp'), ...
                fullfile(bridge, 'kx_threads.cpp'), fullfile(outdir, 'libkxlapack64.so'), openblas, ...
                fullfile(bridge, 'lapack64.map'));
  run_command(cmd, 'the LAPACK bridge');
end

% An archive without the bridge's routines would still give a bridge, whose
% undefined routines then bind at load time to Octave's own 32-bit LAPACK
% and BLAS. So a small check, linked from the bridge's source and the
% archive alone, must build (the archive defines the eight routines and all
% they call) and must find 64-bit integers when it runs.
function check_archive(root, bridge, openblas)
  program = [tempname() '_kx_lapack64_check'];
  [status, output] = system(sprintf(['%s -std=c++17 -O2 -I"%s" "%s" "%s" "%s" -o "%s" "%s" ' ...
                                     '-l:libgfortran.so.5 -pthread -lm -Wl,--wrap=getenv'], ...
                                    octave_cxx(), fullfile(root, 'host'), ...
                                    fullfile(bridge, 'kx_lapack64_check.cpp'), fullfile(bridge, 'kx_lapack64.cpp'), ...
                                    fullfile(bridge, 'kx_threads.cpp'), program, openblas));
  if status == 0
    [status, output] = system(sprintf('"%s"', program));
    delete(program);
  end
  if status ~= 0
    fprintf('%s\n', output);
    error(['kx_make: %s must define dsyevd_, dsyevx_, dgemm_, dsymm_, dsyrk_, dsyr2k_, dtrsv_ and dtrsm_ ' ...
           'under these plain names (no suffix such as _64_) with 64-bit integers, and every routine they call, as ' ...
           'libopenblas64.a of libopenblas64-pthread-dev does.'], openblas);
  end
end

function cxx = octave_cxx()
  cxx = strtrim(mkoctfile('-p', 'CXX'));
end

function flags = module_flags()
  flags = '-std=c++17 -O2 -ffp-contract=off -fno-fast-math -fexceptions -fvisibility=hidden';
end

function run_command(cmd, what)
  [status, output] = system(cmd);
  if status ~= 0
    fprintf('%s\n%s\n', cmd, output);
    error('kx_make: building %s failed.', what);
  end
end
