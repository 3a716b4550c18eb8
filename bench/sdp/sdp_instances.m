function list = sdp_instances(sdplib, dimacs, paley_q, only)
% SDP_INSTANCES  bench_sdp's instances, in order: the SDPA files (*.dat-s) of
% the folder SDPLIB, the SeDuMi files (*.mat.gz) of the folder DIMACS (either
% '' for none), and the Paley graphs P(q) for q in PALEY_Q. ONLY, when not
% empty, keeps the instances whose name one of its words matches whole as a
% regular expression. Each instance has
%   name, kind ('sdplib', 'dimacs' or 'paley'), file (the SDPLIB or DIMACS
%   file, or q), m (constraints), n (order: block orders, cone sizes and
%   free and nonnegative variables, as SDPLIB counts it), soc and free (the
%   problem has second-order cones, free variables).
  list = struct('name', {}, 'kind', {}, 'file', {}, 'm', {}, 'n', {}, 'soc', {}, 'free', {});
  for file = files(sdplib, '*.dat-s')
    [m, sizes] = sdp_sdpa_blocks(file{1});
    list(end + 1) = instance(regexprep(file{1}, '^.*/|\.dat-s$', ''), 'sdplib', file{1}, m, sum(abs(sizes)), ...
                             false, false);
  end
  for file = files(dimacs, '*.mat.gz')
    P = kxsdp_read(file{1});
    n = sum(P.K.f) + sum(P.K.l) + sum(P.K.q) + sum(P.K.s);
    list(end + 1) = instance(regexprep(file{1}, '^.*/|\.mat\.gz$', ''), 'dimacs', file{1}, numel(P.b), n, ...
                             any(P.K.q), any(P.K.f));
  end
  for q = paley_q
    list(end + 1) = instance(sprintf('paley%d', q), 'paley', q, q * (q - 1) / 4 + 1, q, false, false);
  end
  if ~isempty(strtrim(only))
    patterns = strcat('^(', strsplit(strtrim(only)), ')$');
    keep = cellfun(@(name) any(~cellfun(@isempty, regexp(name, patterns, 'once'))), {list.name});
    list = list(keep);
  end
end

function e = instance(name, kind, file, m, n, soc, free)
  e = struct('name', name, 'kind', kind, 'file', file, 'm', m, 'n', n, 'soc', soc, 'free', free);
end

% The files of FOLDER matching PATTERN in natural order (control2 before
% control10).
function list = files(folder, pattern)
  list = {};
  if isempty(folder)
    return;
  end
  found = dir(fullfile(folder, pattern));
  if isempty(found)
    return;
  end
  names = {found.name};
  [~, order] = sort(cellfun(@natural_key, names, 'UniformOutput', false));
  list = fullfile(folder, names(order));
end

% NAME with each run of digits padded to ten places.
function key = natural_key(name)
  [numbers, rest] = regexp(name, '\d+', 'match', 'split');
  padded = cellfun(@(d) sprintf('%010d', str2double(d)), numbers, 'UniformOutput', false);
  key = [rest; [padded {''}]];
  key = [key{:}];
end
