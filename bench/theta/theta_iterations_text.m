function text = theta_iterations_text(r)
% THETA_ITERATIONS_TEXT  The iterations cell of bench_theta's tables for
% the result R of a solve: why it did not end, or its iterations, after
% its status unless it solved.
  if ~strcmp(r.outcome, 'ok')
    text = r.outcome;
  elseif ~strcmp(r.status, 'solved')
    text = sprintf('%s at %d', strrep(r.status, '_', ' '), r.iter);
  else
    text = sprintf('%d', r.iter);
  end
end
