function values = reader_numbers(file, text, first_line)
% READER_NUMBERS  The blank-separated numbers of TEXT, a part of FILE that
% starts on line FIRST_LINE, as a column. Every token must be a finite
% decimal number in full; the first that is not ends reading with an error
% naming its line. SDPA reads with strtod, which stops at a Fortran D
% exponent (Debian's sdpa 7.3.16 reads 2.0D1 as 2): such a token is refused
% here rather than read as a number cut short.
  bad = regexp(text, not_a_decimal_token(), 'start', 'once');
  decimal = text;
  if ~isempty(bad)
    decimal = text(1:bad - 1);
  end
  % %f reads a decimal token in full, so here values(k) is token k.
  values = sscanf(decimal, '%f');
  overflow = find(~isfinite(values), 1);
  if ~isempty(overflow)
    starts = regexp(decimal, '\S+', 'start');
    bad = starts(overflow);
  elseif isempty(bad)
    return;
  end
  token = regexp(text(bad:end), '^\S+', 'match', 'once');
  reason = 'not a number';
  if ~isempty(overflow) || ~isempty(regexpi(token, '^[+-]?(inf|nan)$', 'once'))
    reason = 'not a finite number';
  end
  reader_error(file, first_line + sum(text(1:bad) == 10), '"%s" is %s.', reader_shown(token), reason);
end

% The first character of a blank-delimited token that is not a decimal
% number as strtod reads one (no Inf, NaN, hexadecimal or D exponent).
function pattern = not_a_decimal_token()
  pattern = '(?<!\S)(?![+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?(?!\S))\S';
end
