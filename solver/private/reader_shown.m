function shown = reader_shown(text)
% READER_SHOWN  Text from a file as an error message shows it: bytes that
% are not printable ASCII as \xHH, and at most 40 characters of it.
  limit = 40;
  cut = numel(text) > limit;
  text = text(1:min(end, limit));
  shown = num2cell(text);
  odd = text < 32 | text > 126;
  shown(odd) = arrayfun(@(code) sprintf('\\x%02X', code), double(text(odd)), 'UniformOutput', false);
  shown = [shown{:}];
  if cut
    shown = [shown '...'];
  end
end
