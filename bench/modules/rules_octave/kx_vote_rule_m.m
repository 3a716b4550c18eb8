function [sigma, up, down] = kx_vote_rule_m(rule, sigma, up, down, iter, a, b, x)
% KX_VOTE_RULE_M  The vote rule both penalty adaptations share, in the Octave
% language. RULE holds the constants: bound_a, bound_b (vote bounds), from
% and period (period(j) serves iterations from from(j) on), last_vote_count,
% least, weight, step, upper, lower. The sample rule's constants are the
% same for both rules and written here.
  k = double(int32(fix(iter)));
  if a < rule.bound_a || b < rule.bound_b
    up = up + 1;
  else
    down = down + 1;
  end
  P = rule.period(sum(k >= rule.from));
  if rem(k, P) ~= 0
    return;
  end
  if k <= rule.last_vote_count
    if up > rule.least && up > rule.weight * down
      sigma = capped(sigma * rule.step, rule.upper);
      up = 0;
    elseif down > rule.least && down > rule.weight * up
      sigma = floored(sigma / rule.step, rule.lower);
      down = 0;
    end
    return;
  end
  L = max(size(x));
  if isempty(x)
    L = 0;
  end
  if L == 0
    return;
  end
  s = 0;
  for i = 1:L
    s = s + x(i);
  end
  f = step_factor(s / L);
  low = sum(x(1:L) <= 1);
  if low > 11
    sigma = capped(sigma * f, rule.upper);
  end
  if L - low > 11
    sigma = floored(sigma / f, rule.lower);
  end
end

function f = step_factor(m)
  if m < 0.1 || m > 10
    f = 1.4;
  elseif m < 0.2 || m > 5
    f = 1.35;
  elseif m < 0.3 || m > 10 / 3
    f = 1.31;
  elseif m < 0.4 || m > 2.5
    f = 1.28;
  elseif m < 0.5 || m > 2
    f = 1.26;
  else
    f = 1.25;
  end
end

function s = capped(s, upper)
  if s > upper
    s = upper;
  end
end

function s = floored(s, lower)
  if s < lower
    s = lower;
  end
end
