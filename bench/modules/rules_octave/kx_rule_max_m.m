function z = kx_rule_max_m(x, y)
% KX_RULE_MAX_M  The rules' max in the Octave language: X when X > Y,
% otherwise Y, so Y wins ties and NaN either way (unlike max).
  if x > y
    z = x;
  else
    z = y;
  end
end
