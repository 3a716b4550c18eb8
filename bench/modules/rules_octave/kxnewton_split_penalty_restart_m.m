function sigma = kxnewton_split_penalty_restart_m(sigma, ratio)
% KXNEWTON_SPLIT_PENALTY_RESTART_M  The rule of kxnewton_split_penalty_restart
% in the Octave language: scale sigma by a factor from the ratio's staircase,
% then hold it between 0.001 and 500, the lower end first.
  if ratio > 5
    factor = 0.2;
  elseif ratio > 2
    factor = 0.5;
  elseif ratio < 0.2
    factor = 2;
  elseif ratio < 0.5
    factor = 1.5;
  else
    factor = 1;
  end
  sigma = kx_restart_value_m(factor, sigma, 0.001, 500);
end
