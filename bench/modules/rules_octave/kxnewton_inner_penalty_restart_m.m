function sigma = kxnewton_inner_penalty_restart_m(sigma, ratio, regime, level)
% KXNEWTON_INNER_PENALTY_RESTART_M  The rule of kxnewton_inner_penalty_restart
% in the Octave language: the cap by regime and the first element of level,
% halved when the ratio lowers sigma; the result between 0.001 and the cap.
  L = level(1);
  if regime <= -1
    cap = 10000;
  elseif regime <= 1
    if L > 10
      cap = 10;
    elseif L > 5
      cap = 50;
    elseif L > 2
      cap = 100;
    else
      cap = 200;
    end
  elseif L > 5
    cap = 10;
  else
    cap = 50;
  end
  if ratio > 2
    factor = 0.5;
    cap = cap / 2;
  elseif ratio < 0.5
    factor = 1.5;
  else
    factor = 1;
  end
  sigma = kx_restart_value_m(factor, sigma, 0.001, cap);
end
