function t = kx_restart_value_m(factor, sigma, lower, upper)
% KX_RESTART_VALUE_M  The step both penalty restarts share, in the Octave
% language: factor * sigma, raised to LOWER when below it, else held at
% UPPER when above it. A NaN product passes through.
  t = factor * sigma;
  if t < lower
    t = lower;
  elseif t > upper
    t = upper;
  end
end
