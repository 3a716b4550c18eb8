function command_report(info)
% COMMAND_REPORT  kxsdp's outcome, one "name value" line each: status,
% objective (or which of x and y is the certificate of infeasibility), the
% six DIMACS errors, iterations and seconds.
  fprintf('status      %s\n', info.status);
  certificate = certificate_name(info.status);
  if isempty(certificate)
    fprintf('objective   %.10g\n', info.objective);
  else
    fprintf('certificate %s\n', certificate);
  end
  fprintf('dimacs      %s\n', strtrim(sprintf('%.2e ', info.dimacs)));
  fprintf('iterations  %d\n', info.iter);
  fprintf('seconds     %.3g\n', info.time);
end
