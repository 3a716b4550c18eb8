function v = bench_setting(name, default)
% BENCH_SETTING  The numbers the environment variable NAME holds (separated
% by blanks), or DEFAULT when it is unset or blank: the benches' settings.
  text = strtrim(getenv(name));
  v = default;
  if ~isempty(text)
    v = str2double(strsplit(text));
  end
end
