function t = kx_check_error(t, ending, fn, nout, varargin)
% KX_CHECK_ERROR  Checks that FN called with NOUT outputs and the remaining
% arguments ends with an error whose message ends with ENDING (hosts put
% the function's name in front of a module's message).
  message = '';
  try
    if nout == 0
      feval(fn, varargin{:});
    else
      out = cell(1, nout);
      [out{:}] = feval(fn, varargin{:});
    end
  catch err
    message = err.message;
  end
  ok = numel(message) >= numel(ending) && strcmp(message(end-numel(ending)+1:end), ending);
  t = kx_check(t, ok, sprintf('%s: expected an error ending "%s", got "%s"', fn, ending, message));
end
