function text = theta_seconds_text(r, field)
% THETA_SECONDS_TEXT  The time R.(FIELD) of a solve as a cell of
% bench_theta's tables, in seconds to two decimals below 10 s; for a solve
% stopped by a cap, when it was stopped.
  text = '-';
  if isfield(r, field)
    t = r.(field);
    text = sprintf('%.2f s', t);
    if t >= 10
      text = sprintf('%.0f s', t);
    end
  elseif isfield(r, 'wall') && ~strcmp(r.outcome, 'ok')
    text = sprintf('at %.0f s', r.wall);
  end
end
