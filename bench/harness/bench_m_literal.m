function text = bench_m_literal(value)
% BENCH_M_LITERAL  m-code that evaluates to VALUE, for a call handed to
% another octave-cli process: a char row in single quotes, a logical
% scalar as true or false, numbers exactly (%.17g, a row in brackets), a
% cell row in braces, a scalar struct as a call of struct (a cell field in
% a second pair of braces, so that it stays one field).
  if ischar(value)
    text = ['''' strrep(value, '''', '''''') ''''];
  elseif islogical(value) && isscalar(value)
    words = {'false', 'true'};
    text = words{value + 1};
  elseif isnumeric(value) && isscalar(value)
    text = sprintf('%.17g', value);
  elseif isnumeric(value)
    text = ['[' strjoin(arrayfun(@(v) sprintf('%.17g', v), value, 'UniformOutput', false), ' ') ']'];
  elseif iscell(value)
    text = ['{' strjoin(cellfun(@bench_m_literal, value, 'UniformOutput', false), ', ') '}'];
  elseif isstruct(value) && isscalar(value)
    parts = {};
    for name = fieldnames(value)'
      field = bench_m_literal(value.(name{1}));
      if iscell(value.(name{1}))
        field = ['{' field '}'];
      end
      parts{end + 1} = [bench_m_literal(name{1}) ', ' field];
    end
    text = ['struct(' strjoin(parts, ', ') ')'];
  else
    error('bench_m_literal: no literal for a %s of size %s', class(value), mat2str(size(value)));
  end
end
