function modules = instruments_modules()
% INSTRUMENTS_MODULES  The modules whose calls a solve times, in the order of
% the columns of its record (INSTRUMENTS_RECORD).
  modules = {'kxfrobenius', 'kxspectral', 'kxspectral_range', 'kxlorentz', 'kxtrisubst', ...
             'kxsplit_penalty_adapt', 'kxsplit_balance', 'kxnewton_split_penalty_adapt', 'kxnewton_balance', ...
             'kxnewton_split_penalty_restart', 'kxnewton_inner_penalty_adapt', 'kxnewton_inner_penalty_restart'};
end
