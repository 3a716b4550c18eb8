function pub = sdp_published(sdplib, paley_q)
% SDP_PUBLISHED  The published optimal values of bench_sdp's instances, as a
% struct array with fields
%   set      'sdplib', 'dimacs' or 'paley' (the kind of SDP_INSTANCES)
%   name     the instance
%   text     the value as published
%   status   'solved', or 'primal_infeasible' / 'dual_infeasible' for the
%            problems published as infeasible
%   factor   the file's conversion: the stored problem's optimum is factor
%            times the published value
%   value    that optimum (NaN for an infeasible problem)
%   unit     one unit in the last published digit, in the same scale (0 for
%            a value known exactly)
% SDPLIB's values come from the table of the README.md beside the folder
% SDPLIB ('' for none) when there is one, else from the same table in
% bench/data/sdp_sdplib_values.md (SDPA's convention, the files' own);
% DIMACS's from bench/data/sdp_dimacs_values.md, with each file's
% conversion; the Paley graphs P(q) for q in PALEY_Q have theta sqrt(q),
% exact.
  pub = struct('set', {}, 'name', {}, 'text', {}, 'status', {}, 'factor', {}, 'value', {}, ...
                'unit', {}, 'note', {});
  data = fullfile(fileparts(fileparts(mfilename('fullpath'))), 'data');
  sdplib_table = fullfile(data, 'sdp_sdplib_values.md');
  if ~isempty(sdplib) && exist(fullfile(fileparts(sdplib), 'README.md'), 'file')
    sdplib_table = fullfile(fileparts(sdplib), 'README.md');
  end
  for row = sdp_markdown_rows(sdplib_table)
    cells = row{1};
    if numel(cells) >= 4 && ~isnan(str2double(cells{2}))
      pub(end + 1) = entry('sdplib', cells{1}, cells{4}, 1, '');
    end
  end
  for row = sdp_markdown_rows(fullfile(data, 'sdp_dimacs_values.md'))
    cells = row{1};
    if numel(cells) >= 4 && ~isnan(str2double(cells{3}))
      pub(end + 1) = entry('dimacs', cells{1}, cells{2}, str2double(cells{3}), cells{4});
    end
  end
  for q = paley_q
    pub(end + 1) = struct('set', 'paley', 'name', sprintf('paley%d', q), 'text', sprintf('sqrt(%d)', q), ...
                          'status', 'solved', 'factor', 1, 'value', sqrt(q), 'unit', 0, 'note', '');
  end
end

% A published value: a decimal number, whose digits give its precision, a
% mixed fraction "w n/d" (exact), or "primal infeasible" / "dual infeasible".
function e = entry(set, name, text, factor, note)
  e = struct('set', set, 'name', name, 'text', text, 'status', 'solved', 'factor', factor, 'value', NaN, ...
             'unit', 0, 'note', note);
  fraction = regexp(text, '^(-?\d+) (\d+)/(\d+)$', 'tokens', 'once');
  if ~isempty(regexp(text, 'infeasible$', 'once'))
    e.status = strrep(text, ' ', '_');
  elseif ~isempty(fraction)
    w = abs(str2double(fraction));
    e.value = factor * (1 - 2 * (text(1) == '-')) * (w(1) + w(2) / w(3));
  else
    e.value = factor * str2double(text);
    mantissa = regexprep(lower(text), '^[-+]?([0-9.]*).*$', '$1');
    digits = numel(regexprep(regexprep(mantissa, '\.', ''), '^0+', ''));
    if e.value ~= 0
      e.unit = abs(factor) * 10^(floor(log10(abs(str2double(text)))) - digits + 1);
    end
  end
end
