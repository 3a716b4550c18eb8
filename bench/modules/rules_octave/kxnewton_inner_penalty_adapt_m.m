function [sigma, low, high] = kxnewton_inner_penalty_adapt_m(sigma, low, high, iter, a, b, reference)
% KXNEWTON_INNER_PENALTY_ADAPT_M  The rule of kxnewton_inner_penalty_adapt in
% the Octave language: count A/B < 2 on every call; at multiples of 5 raise
% by 1.5625 or 1.25 (cap 1000), then lower by 1.25 (floor 0.001).
  if a / b < 2
    low = low + 1;
  else
    high = high + 1;
  end
  if rem(double(int32(fix(iter))), 5) ~= 0
    return;
  end
  T = 0.7 * reference(1);
  M = kx_rule_max_m(a, T);
  if b > 2 * M
    sigma = capped(sigma * 1.5625);
  elseif b > 1.3 * M
    sigma = capped(sigma * 1.25);
  end
  if a > 2 * kx_rule_max_m(b, T)
    sigma = sigma / 1.25;
    if sigma < 0.001
      sigma = 0.001;
    end
  end
end

function s = capped(s)
  if s > 1000
    s = 1000;
  end
end
