function report = instruments_report(spent)
% INSTRUMENTS_REPORT  A solve's record of the modules (INSTRUMENTS_RECORD) as
% kxsdp reports it: the seconds of each module called (time_modules, a
% field per module) and the calls of the full and the partial
% eigensolver.
  modules = instruments_modules();
  if isempty(spent)
    spent = zeros(2, numel(modules));
  end
  called = spent(2, :) > 0;
  report.time_modules = cell2struct(num2cell(spent(1, called)), modules(called), 2);
  report.eig_full = spent(2, strcmp(modules, 'kxspectral'));
  report.eig_partial = spent(2, strcmp(modules, 'kxspectral_range'));
end
