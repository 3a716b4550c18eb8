function v = kx_setting(name, default)
% KX_SETTING  The numbers the environment variable NAME holds (separated by
% blanks), or DEFAULT when it is unset or blank: the benches' settings.
  text = strtrim(getenv(name));
  v = default;
  if ~isempty(text)
    v = str2double(strsplit(text));
  end
end
