function t = test_kxsdp_read(t)
% The problem readers on small files written here: an SDPA sparse file and
% a SeDuMi MAT-file (plain and gzip-compressed) against the problem worked
% out by hand, then every malformed-file message; the writer by reading back
% what it wrote, then its messages.
  here = fileparts(mfilename('fullpath'));
  if exist('kxsdp_read') ~= 2
    solver = fullfile(here, '..', '..', 'solver');
    if ~exist(solver, 'dir')
      fprintf('kxsdp_read: no solver folder beside the toolbox (an installed package); its checks skipped\n');
      return;
    end
    addpath(solver);
  end
  folder = tempname();
  mkdir(folder);
  cleanup = onCleanup(@() remove_folder(folder));

  % Blocks: 1 semidefinite of order 2, 2 diagonal of 2 entries, 3 semidefinite
  % of order 1; x = [block 2; block 1 column by column; block 3]. Entry (2, 1)
  % of matrix 2 stands for (1, 2), then its repeat replaces it.
  sdpa_text = sprintf([
    '" a comment\n* another\n\n' ...
    '2 = m\n' ...
    '3\n' ...
    '{2,\t-2 (1)}\n' ...
    '(1.5, -2)\r\n' ...
    '0 1 1 2 3\n' ...
    '0\t2 2 2 -1\n' ...
    '1 1 1 1 2\n' ...
    '1 2 1 1 4\r\n' ...
    '1 3 1 1 5\n' ...
    '2 1 2 1 7\n' ...
    '2 1 1 2 8\n' ...
    '2 2 2 2 -6\n' ...
    '2 1 2 2 1e-1\n\n']);
  expected = struct('A', sparse([1 1 1 2 2 2 2], [1 3 7 2 4 5 6], [4 2 5 -6 8 8 0.1], 2, 7), ...
                    'b', [1.5; -2], 'c', [0; 1; 0; -3; -3; 0; 0], ...
                    'K', struct('f', [], 'l', 2, 'q', [], 's', [2 1]), 'objective_sign', -1, 'format', 'sdpa');
  file = write_text(folder, 'small.dat-s', sdpa_text);
  t = check_problem(t, kxsdp_read(file), file, expected, 'SDPA sparse');

  % The demo's problem: the solution its comments work out satisfies A x = b
  % and has the stated value, 16/3 + sqrt(2), in SDPA's sign.
  example = fullfile(here, '..', '..', 'examples', 'kxsdp_small.dat-s');
  if exist(example, 'file')
    P = kxsdp_read(example);
    v = [1; sqrt(2); 1] / 2;
    X = v * v';
    Z = [1/9 1/3; 1/3 1];
    x = [0; 8/9; X(:); Z(:)];
    t = check_count(t, isequal(P.K.l, 2) && isequal(P.K.s, [3 2]) && norm(P.A * x - P.b) < 1e-14 ...
                    && abs(P.objective_sign * (P.c' * x) - (16/3 + sqrt(2))) < 1e-14, ...
                    'kxsdp_read: kxsdp_small.dat-s does not hold the problem its comments describe');
  end

  % The same A, b and c in SeDuMi's form: At, b as a row, c sparse, K.s as a
  % column; an empty K.q and K.r are dropped, a nonempty unknown field kept.
  problem = struct('At', expected.A', 'b', expected.b', 'c', sparse(expected.c), ...
                   'K', struct('l', 2, 'q', [], 's', [2; 1], 'r', [], 'z', 3));
  file = fullfile(folder, 'small.mat');
  save(file, '-struct', 'problem', '-v7');
  expected.K = struct('f', [], 'l', 2, 'q', [], 's', [2 1], 'z', 3);
  expected.objective_sign = 1;
  expected.format = 'sedumi';
  t = check_problem(t, kxsdp_read(file), file, expected, 'SeDuMi');
  gzip(file);
  file = [file '.gz'];
  t = check_problem(t, kxsdp_read(file), file, expected, 'SeDuMi gzip-compressed');

  % Malformed SDPA files: a valid header (line 1 a comment, lines 2 to 5
  % m = 2, two blocks {2, -2}, c) with one bad entry line, or a bad header.
  header = sprintf('"c\n2\n2\n2 -2\n1 1\n');
  bad_files = {
    sprintf('x\n'),                    ' line 1: expected the number of constraints, one positive integer, not "x".'
    sprintf('2\n0\n'),                 ' line 2: expected the number of blocks, one positive integer, not "0".'
    sprintf('2\n2\n3\n'),              ' line 3: expected 2 block sizes, found 1.'
    sprintf('2\n2\n3 1.5\n'),          ' line 3: block size 1.5 is not a nonzero integer.'
    sprintf('2\n2\n3 -1\n1 2 3\n'),    ' line 4: expected 2 values of c, found 3.'
    sprintf('2\n2\n3 -1\nNaN 1\n'),    ' line 4: "NaN" is not a finite number.'
    sprintf('2\n2\n3 -1\n1.0D0 1\n'),  ' line 4: "1.0D0" is not a number.'
    sprintf('\1\2\n'),                ' line 1: expected the number of constraints, one positive integer, not "\x01\x02".'
    sprintf('"c\n2\n2\n'),             ': the file ends inside its header (m, the number of blocks, the block sizes, c).'
    sprintf('3\n1\n-1000000000\n1 1 1\n0 1 1 1 1\n1 1 1 1 1\n2 1 2 2 1\n3 1 3 3 1\n'), [' line 3: the blocks have ' ...
                                                                                        '1000000000 rows in all (a diagonal block one per entry), more than a file of 62 bytes can hold entries for ' ...
                                                                                        '(at most 4096, or one per byte).']
    sprintf('1\n1\n100000\n1\n1 1 1 1 1\n'), [' line 3: the blocks have 100000 rows in all (a diagonal block one ' ...
                                              'per entry), more than a file of 23 bytes can hold entries for (at most 4096, or one per byte).']
    header,                            ': no constraint matrix (1..2) has an entry: the file is cut short.'
    [header sprintf('0 1 1 1 1\n')],   ': no constraint matrix (1..2) has an entry: the file is cut short.'
    [header sprintf('1 1 1 1\n')],     ' line 6: expected 5 numbers (matno blkno i j value), found 4.'
    [header sprintf('1 1 1 1 2 3\n')], ' line 6: expected 5 numbers (matno blkno i j value), found 6.'
    [header sprintf('0 1 1 1 1\n1 1 1 2 abc\n')], ' line 7: "abc" is not a number.'
    [header sprintf('1 1 1 1 1.5.2\n')],          ' line 6: "1.5.2" is not a number.'
    [header sprintf('1 1 1 1.0-1 x\n')],          ' line 6: "1.0-1" is not a number.'
    [header sprintf('1 1 1 1 1.0D0\n')],          ' line 6: "1.0D0" is not a number.'
    [header sprintf('1 1 1 1 Inf\n')],            ' line 6: "Inf" is not a finite number.'
    [header sprintf('1 1 1 1 1\n1 1 2 2 1e400\n')], ' line 7: "1e400" is not a finite number.'
    [header '1 1 1 1 ' char([1:8 14:31]) repmat('z', 1, 30) sprintf('\n')], ...
      [' line 6: "' sprintf('\\x%02X', [1:8 14:31]) repmat('z', 1, 14) '..." is not a number.']
    [header sprintf('0 1 1 1 1\n3 1 1 1 1\n')],   ' line 7: matrix number 3 out of range 0..2.'
    [header sprintf('1 1 1 1 1\n1 3 1 1 1\n')],   ' line 7: block 3 out of range 1..2.'
    [header sprintf('1 0.5 1 1 1\n')],            ' line 6: block 0.5 out of range 1..2.'
    [header sprintf('1 1 3 1 1\n')],              ' line 6: entry (3, 1) outside block 1 of order 2.'
    [header sprintf('1 2 1 2 1\n')],              ' line 6: off-diagonal entry (1, 2) in diagonal block 2.'
  };
  for k = 1:size(bad_files, 1)
    file = write_text(folder, sprintf('bad%d.dat-s', k), bad_files{k, 1});
    t = check_ending(t, [file bad_files{k, 2}], 'kxsdp_read', @() kxsdp_read(file));
  end

  % Malformed MAT-files, a file of another kind and one that is not there.
  incomplete = struct('A', speye(2), 'b', [1; 1]);
  save(fullfile(folder, 'incomplete.mat'), '-struct', 'incomplete', '-v7');
  mismatched = struct('A', speye(2), 'b', [1; 1], 'c', [1; 1; 1], 'K', struct('l', 3));
  save(fullfile(folder, 'mismatched.mat'), '-struct', 'mismatched', '-v7');
  other = write_text(folder, 'problem.txt', sprintf('1\n'));
  bad_calls = {
    fullfile(folder, 'incomplete.mat'), ': missing c, K (a SeDuMi problem holds the variables A or At, b, c and K).'
    fullfile(folder, 'mismatched.mat'), ': A is 2-by-2, but b has 2 entries and c 3.'
    other, ': unknown format; expected SDPA sparse (.dat-s, .dat) or a SeDuMi MAT-file (.mat, .mat.gz).'
  };
  for k = 1:size(bad_calls, 1)
    t = check_ending(t, [bad_calls{k, 1} bad_calls{k, 2}], 'kxsdp_read', @() kxsdp_read(bad_calls{k, 1}));
  end
  % Two messages that end in what the host says: why the file cannot be
  % opened, and how much memory there is. A long comment lets a block of
  % order 10^6 (x of 10^12 entries) past the bound by the file's size.
  huge = write_text(folder, 'huge.dat-s', ['"' repmat('x', 1, 1e6) sprintf('\n1\n1\n1000000\n1\n1 1 1 1 1\n')]);
  starts = {
    fullfile(folder, 'missing.dat-s'), ['kxsdp_read: cannot open ' fullfile(folder, 'missing.dat-s') ': ']
    huge, ['kxsdp_read: ' huge ' line 4: x of 1000000000000 entries: c, b and A need 1.6e+04 GB, more than the ']
  };
  for k = 1:size(starts, 1)
    message = error_message(@() kxsdp_read(starts{k, 1}));
    t = check_count(t, strncmp(message, starts{k, 2}, numel(starts{k, 2})), ...
                    sprintf('kxsdp_read: expected an error starting "%s", got "%s"', starts{k, 2}, message));
  end

  % The writer: each file it writes reads back as the problem written. A
  % random problem with a diagonal and two semidefinite blocks whose rows
  % are not symmetric, which an SDPA file holds made symmetric (the mean of
  % each pair of entries); in a MAT-file also with free variables and a
  % second-order cone; and the example read from its file.
  rng(13);
  P = random_problem(struct('f', [], 'l', 3, 'q', [], 's', [2 3]), 4, -1);
  cones = random_problem(struct('f', 2, 'l', 3, 'q', 3, 's', [2 3]), 4, 1);
  round_trips = {
    P, 'random.dat-s', symmetrised(P)
    P, 'random.mat', P
    cones, 'cones.mat', cones
  };
  if exist(example, 'file')
    P_example = problem_data(kxsdp_read(example));
    round_trips(end + 1, :) = {P_example, 'example.dat-s', P_example};
    round_trips(end + 1, :) = {P_example, 'example.mat', P_example};
  end
  for k = 1:size(round_trips, 1)
    file = fullfile(folder, round_trips{k, 2});
    kxsdp_write(round_trips{k, 1}, file);
    t = check_problem(t, kxsdp_read(file), file, round_trips{k, 3}, ['read back ' round_trips{k, 2}]);
  end

  % Problems the writer refuses, each before it writes anything.
  no_entries = P;
  no_entries.A = sparse(4, 16);
  short_b = P;
  short_b.b = [1; 2; 3];
  no_place = ': free variables (K.f) and second-order cones (K.q) have no place in an SDPA file; write a MAT-file (.mat) instead.';
  at = @(name) fullfile(folder, name);
  bad_writes = {
    random_problem(struct('f', 2, 'l', [], 'q', [], 's', 2), 2, 1), 'free.dat-s', [at('free.dat-s') no_place]
    random_problem(struct('f', [], 'l', [], 'q', 3, 's', 2), 2, 1), 'cone.dat-s', [at('cone.dat-s') no_place]
    no_entries, 'empty.dat-s', [at('empty.dat-s') ': A has no entries; kxsdp_read takes an SDPA file whose ' ...
                                'constraint matrices have none for one cut short.']
    P, 'problem.sdpa', [at('problem.sdpa') ': unknown format; expected SDPA sparse (.dat-s) or a SeDuMi MAT-file (.mat).']
    short_b, 'short.mat', ['kxsdp_write: A is 4-by-16, b has 3 entries and K describes 16 variables: A must be ' ...
                           '3-by-16 (or 16-by-3).']
  };
  for k = 1:size(bad_writes, 1)
    file = at(bad_writes{k, 2});
    t = check_ending(t, bad_writes{k, 3}, 'kxsdp_write', @() kxsdp_write(bad_writes{k, 1}, file));
    t = check_count(t, ~exist(file, 'file'), sprintf('kxsdp_write: %s written though refused', bad_writes{k, 2}));
  end
end

% A random problem over the cones K with M constraints, as kxsdp_read
% returns one: A m-by-N sparse, b and c dense, about half of them zero.
function P = random_problem(K, m, sign)
  N = sum([K.f, K.l, K.q, K.s .^ 2]);
  P = struct('A', sprandn(m, N, 0.5), 'b', randn(m, 1), 'c', full(sprandn(N, 1, 0.5)), 'K', K, ...
             'objective_sign', sign);
end

% P (diagonal and semidefinite blocks only) as an SDPA file holds it: each
% semidefinite block of c and of every row of A the mean of it and its
% transpose.
function P = symmetrised(P)
  mirror = 1:P.K.l;
  for n = P.K.s
    block = reshape(1:n ^ 2, n, n).';
    mirror = [mirror, numel(mirror) + block(:).'];
  end
  P.A = (P.A + P.A(:, mirror)) / 2;
  P.c = (P.c + P.c(mirror)) / 2;
end

% The problem's data and sign, without the file it came from.
function P = problem_data(P)
  P = struct('A', P.A, 'b', P.b, 'c', P.c, 'K', P.K, 'objective_sign', P.objective_sign);
end

function message = error_message(call)
  message = '';
  try
    call();
  catch err
    message = err.message;
  end
end

% An error whose message ends with ENDING from CALL, a call of FN.
function t = check_ending(t, ending, fn, call)
  message = error_message(call);
  ok = numel(message) >= numel(ending) && strcmp(message(end - numel(ending) + 1:end), ending);
  t = check_count(t, ok, sprintf('%s: expected an error ending "%s", got "%s"', fn, ending, message));
end

function t = check_problem(t, P, file, expected, what)
  names = fieldnames(expected);
  for k = 1:numel(names)
    t = check_count(t, isequal(P.(names{k}), expected.(names{k})), sprintf('kxsdp_read: %s, %s', what, names{k}));
  end
  t = check_count(t, issparse(P.A) && ~issparse(P.b) && ~issparse(P.c) && strcmp(P.file, file), ...
                  sprintf('kxsdp_read: %s, A sparse, b and c dense, the file named', what));
end

function file = write_text(folder, name, text)
  file = fullfile(folder, name);
  fid = fopen(file, 'w');
  fwrite(fid, text);
  fclose(fid);
end
