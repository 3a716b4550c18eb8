function test_sdp_check(build_dir)
% TEST_SDP_CHECK  Checks the bench's judging of answers (SDP_CHECK,
% SDP_VERDICT): each solver's answer to a small problem with a known
% optimum, through the bench's own commands and readers, is verified (the
% conventions of each solution file pinned); answers made wrong on purpose
% and certificates of the wrong sign are not. Needs the peers (make
% bench-sdp installs them) and the plug-ins built in BUILD_DIR:
%
%   octave-cli --no-gui --quiet --no-history --eval "addpath('bench/harness', 'bench/sdp'); test_sdp_check('build')"
  s = sdp_settings(build_dir);
  addpath(s.plugins);
  [s.work, cleanup] = bench_temp_folder();  %#ok<ASGLU> removed at the end
  [s.time_cap, s.memory_cap, s.threads] = deal(60, 4, 1);
  TOL = 1e-6;
  failed = 0;
  small = fullfile(s.repo, 'examples', 'kxsdp_small.dat-s');
  P = kxsdp_read(small);

  % Every peer through sdp_solve: SDPA and CSDP on the example (its
  % diagonal block between two matrix blocks), CVXOPT on its SeDuMi
  % MAT-file, DSDP on a problem with the diagonal block last, the only
  % layout it saves whole.
  last = fullfile(s.work, 'diagonal_last.dat-s');
  write_text(last, diagonal_last_problem());
  sedumi = fullfile(s.work, 'small.mat');
  kxsdp_write(P, sedumi);
  gzip(sedumi);
  optimum = 16 / 3 + sqrt(2);
  runs = {'sdpa', small, optimum; 'csdp', small, optimum; 'cvxopt', [sedumi '.gz'], optimum; 'dsdp', last, 3};
  for k = 1:size(runs, 1)
    [solver, file, value] = runs{k, :};
    r = sdp_solve(s, struct('name', 'test', 'kind', 'sdplib', 'file', file), solver, ...
                  fullfile(s.work, [solver '.log']));
    [verified, worst] = sdp_verdict(r, TOL);
    failed = failed + expect(verified && abs(abs(r.objective) - value) < 1e-5, ...
                             sprintf('%s''s answer verified (%s)', solver, worst));
  end
  failed = failed + expect(refuses(@() sdp_check_sparse_solution(dsdp_solution(s, small), small, 'dsdp')), ...
                           'DSDP''s solution with the diagonal block before a matrix block refused');

  % CSDP's solution file as written, then with y off by 1e-3 and with an
  % entry of X off: only the first holds up.
  solution = fullfile(s.work, 'csdp.sol');
  system(sprintf('csdp %s %s > /dev/null', bench_shell_quote(small), bench_shell_quote(solution)));
  lines = strsplit(fileread(solution), newline);
  y = sscanf(lines{1}, '%f');
  corrupt = {
    'as written',          lines,                                              true
    'y(1) off by 1e-3',    [{sprintf('%.17g ', y + [1e-3; 0; 0])} lines(2:end)], false
    'X(1,1) of block 1 off', regexprep(lines, '^(2 1 1 1) (\S+)', '$1 0.2'),    false
  };
  for k = 1:size(corrupt, 1)
    [what, text, holds] = corrupt{k, :};
    write_text(solution, strjoin(text, newline));
    check = fullfile(s.work, 'check.result');
    sdp_check_run(check, small, solution, 'csdp', 'solved');
    r = bench_merge(struct('outcome', 'ok', 'status', 'solved'), bench_read_pairs(check));
    [verified, worst] = sdp_verdict(r, TOL);
    failed = failed + expect(verified == holds, sprintf('CSDP''s solution %s: %s', what, worst));
  end

  % kxsdp stopped after 5 iterations, its status faked as solved.
  warning('off', 'kxsdp:max_iter', 'local');
  [x, y] = kxsdp(P, struct('max_iter', 5, 'verbose', 0));
  r = struct('outcome', 'ok', 'status', 'solved', 'check', 'done');
  [r.errors, r.certificate] = sdp_check(P, x, y, 'solved');
  failed = failed + expect(~isempty(strfind(sdp_status_text(r, TOL), 'solved, unverified')), ...
                           ['kxsdp after 5 iterations, claimed solved: ' sdp_status_text(r, TOL)]);

  % Certificates of small LPs: primal infeasible (x1 + x2 = -1, x >= 0),
  % dual infeasible (min -x1 s.t. x1 = x2, x >= 0).
  lp_p = struct('A', sparse([1 1]), 'b', -1, 'c', [1; 1], 'K', struct('f', [], 'l', 2, 'q', [], 's', []));
  lp_d = struct('A', sparse([1 -1]), 'b', 0, 'c', [-1; 0], 'K', lp_p.K);
  certificates = {
    'y = -1 of x1 + x2 = -1',        lp_p, [],      -1, 'primal_infeasible', 0
    'y = 1 (wrong sign)',            lp_p, [],       1, 'primal_infeasible', Inf
    'no y',                          lp_p, [],      [], 'primal_infeasible', NaN
    'x = (1, 1) of min -x1, x1 = x2', lp_d, [1; 1], [], 'dual_infeasible',   0
    'x = (1, 0.9), A x off',         lp_d, [1; 0.9], [], 'dual_infeasible',   0.1
    'x = (-1, -1) (wrong sign)',     lp_d, [-1; -1], [], 'dual_infeasible',   Inf
  };
  for k = 1:size(certificates, 1)
    [what, Q, x, y, status, expected] = certificates{k, :};
    [~, certificate] = sdp_check(Q, x, y, status);
    failed = failed + expect(isequaln(certificate, expected) || abs(certificate - expected) < 1e-12, ...
                             sprintf('certificate %s: %g', what, certificate));
  end
  if failed > 0
    error('test_sdp_check: %d failed', failed);
  end
  fprintf('test_sdp_check: all passed\n');
end

% 1 and a line saying so when OK is false; 0 and a passing line else.
function failed = expect(ok, what)
  words = {'FAILED', 'ok'};
  fprintf('%-6s %s\n', words{ok + 1}, what);
  failed = double(~ok);
end

function refused = refuses(call)
  refused = false;
  try
    call();
  catch err
    refused = strcmp(err.identifier, 'sdp_check:solution');
  end
end

% The file DSDP saves for the SDPA FILE, in the work folder of S.
function file = dsdp_solution(s, problem)
  file = fullfile(s.work, 'dsdp.sol');
  system(sprintf('cd %s && dsdp5 %s -save dsdp.sol > /dev/null', bench_shell_quote(s.work), ...
                 bench_shell_quote(problem)));
end

% max <[1 1; 1 1], X> + u1 / 2 + u2 s.t. trace(X) + u1 = 1, u2 = 1, X psd,
% u >= 0 (a diagonal block, last): X takes the unit, as lambda_max = 2
% beats 1/2, for 3 in all.
function text = diagonal_last_problem()
  text = sprintf('%s\n', '2', '2', '{2, -2}', '{1, 1}', '0 1 1 1 1', '0 1 1 2 1', '0 1 2 2 1', '0 2 1 1 0.5', ...
                 '0 2 2 2 1', '1 1 1 1 1', '1 1 2 2 1', '1 2 1 1 1', '2 2 2 2 1');
end

function write_text(file, text)
  fid = fopen(file, 'w');
  fprintf(fid, '%s', text);
  fclose(fid);
end
