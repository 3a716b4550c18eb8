function text = bench_package_version(package)
% BENCH_PACKAGE_VERSION  The upstream version of the Debian package PACKAGE
% (no epoch, no Debian revision), or 'not installed'.
  [~, text] = system(sprintf('dpkg-query -W -f=''${Version}'' %s 2>/dev/null', bench_shell_quote(package)));
  version = regexp(text, '^(?:\d+:)?([0-9.]+)', 'tokens', 'once');
  text = 'not installed';
  if ~isempty(version)
    text = version{1};
  end
end
