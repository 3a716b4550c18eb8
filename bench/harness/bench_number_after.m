function v = bench_number_after(text, label)
% BENCH_NUMBER_AFTER  The number that follows the regular expression LABEL
% in TEXT (blanks between), as a solver or a tool prints it; NaN when there
% is none. Case is ignored, so nan and inf read in any spelling.
  v = NaN;
  token = regexp(text, [label '\s*([-+0-9.eE]+|[-+]?nan|[-+]?inf)'], 'tokens', 'once', 'ignorecase');
  if ~isempty(token)
    v = str2double(token{1});
  end
end
