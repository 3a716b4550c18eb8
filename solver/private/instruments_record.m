function spent = instruments_record(module, seconds)
% INSTRUMENTS_RECORD  The record of one call of MODULE that took SECONDS: a
% 2-by-M array, seconds in its first row and calls in its second, one
% column per module of INSTRUMENTS_MODULES. Records add up (INSTRUMENTS_SUM);
% the phases keep the solve's total. Every timed module call makes one, so
% the column of each module and an empty record are made once per session
% (a change of INSTRUMENTS_MODULES takes a 'clear functions').
  persistent columns empty
  if isempty(columns)
    modules = instruments_modules();
    columns = cell2struct(num2cell(1:numel(modules)), modules, 2);
    empty = zeros(2, numel(modules));
  end
  spent = empty;
  spent(:, columns.(module)) = [seconds; 1];
end
