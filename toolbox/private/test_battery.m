function t = test_battery(t)
% Malformed and extreme calls of every module, all in this one process: no
% inputs, too many, wrong output counts, every class of argument at every
% position, NaN and Inf, sizes that do not add up and huge sizes. Each call
% must either return results of the documented class and shape (the exact
% documented values where kx_battery_cases gives them) or end with an error
% that carries the module's label, and must leave its arguments unchanged.
  batteries = kx_battery_cases();
  modules = kx_modules();
  t = kx_check(t, isequal(sort({batteries.name}), sort(modules(:, 1)')), ...
               'battery: its modules are not those of kx_modules.txt');
  for k = 1:numel(batteries)
    s = batteries(k);
    calls = [malformed_calls(s); s.extreme];
    returned = 0;
    for c = 1:size(calls, 1)
      [t, ok_return] = run_call(t, s, calls{c, 1}, calls{c, 2}, calls{c, 3});
      returned = returned + ok_return;
    end
    fprintf('battery %s: %d calls, %d returned, %d ended with an error\n', s.name, size(calls, 1), ...
            returned, size(calls, 1) - returned);
  end
end

% Calls every module must survive: counts off by one, and each argument in
% turn replaced by an array of every other kind or by a special value.
function calls = malformed_calls(s)
  n = numel(s.valid);
  calls = {s.nout, {}, 'any'; s.nout, [s.valid, {1}], 'any'; s.nout + 1, s.valid, 'error'};
  if s.exact_nout
    calls(end + 1, :) = {s.nout - 1, s.valid, 'error'};
  end
  others = {[], zeros(0, 3), zeros(3, 0), {}, {1, {2}}, {[], int8(1)}, struct('abstol', 1), ...
            struct('x', {}), int32(7), uint8([1 2]), single(2.5), true, 'ab', 3 + 4i, NaN, Inf, -Inf, ...
            -0, 1e300, 5e-324, sparse(2), sparse(true), sparse(2^40, 3), zeros(1e15, 0), @sin};
  for p = 1:n
    for q = 1:numel(others)
      args = s.valid;
      args{p} = others{q};
      calls(end + 1, :) = {s.nout, args, 'any'};
    end
  end
end

function [t, returned] = run_call(t, s, nout, args, expect)
  before = kx_snapshot(args);
  out = cell(1, nout);
  message = '';
  try
    if nout == 0
      feval(s.name, args{:});
    else
      [out{:}] = feval(s.name, args{:});
    end
  catch err
    message = err.message;
  end
  returned = isempty(message);
  what = sprintf('%s battery: %d outputs, %d inputs (%s)', s.name, nout, numel(args), describe(args));
  t = kx_check(t, isequal(kx_snapshot(args), before), [what ': an argument was changed']);
  if ~returned
    t = kx_check(t, ~iscell(expect) && ~isempty(strfind(message, [s.label ':'])), ...
                 sprintf('%s: ended with "%s"', what, message));
  elseif iscell(expect)
    same = numel(expect) <= nout;
    for k = 1:min(numel(expect), nout)
      same = same && kx_same_bits(out{k}, expect{k});
    end
    t = kx_check(t, same, [what ': not the documented result']);
  elseif strcmp(expect, 'error')
    t = kx_check(t, false, [what ': returned where it must fail']);
  else
    t = kx_check(t, nout == 0 || s.shape_ok(out, args), [what ': outputs of the wrong class or shape']);
  end
end

function text = describe(args)
  parts = cellfun(@(a) sprintf('%s %s', class(a), mat2str(size(a))), args, 'UniformOutput', false);
  text = strjoin(parts, ', ');
end
