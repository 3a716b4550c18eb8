function spent = instruments_record(module, seconds)
% INSTRUMENTS_RECORD  The record of one call of MODULE that took SECONDS: a
% 2-by-M array, seconds in its first row and calls in its second, one
% column per module of INSTRUMENTS_MODULES. Records add up (INSTRUMENTS_SUM);
% the phases keep the solve's total.
  modules = instruments_modules();
  spent = zeros(2, numel(modules));
  spent(:, strcmp(modules, module)) = [seconds; 1];
end
