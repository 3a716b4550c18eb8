function opts = solver_options(given)
% SOLVER_OPTIONS  kxsdp's options: the defaults of its help, overridden by the
% fields of GIVEN. An unknown name is an error, so a typo cannot pass
% silently.
  opts = struct('tol', 1e-6, 'max_iter', 100000, 'max_time', Inf, 'sigma', 1, 'adapt', true, ...
                'balance', true, 'spectrum', 'auto', 'tol_infeas', 1e-8, 'verbose', 1, ...
                'log_every', 0, 'method', 'auto', 'relaxation', 1.618, 'newton_system', 'auto');
  if nargin > 0 && ~isempty(given)
    opts = overridden(opts, given);
  end
  positive = {'tol', 'max_time', 'sigma', 'tol_infeas', 'relaxation'};
  for k = 1:numel(positive)
    value = opts.(positive{k});
    if ~(isnumeric(value) && isscalar(value) && isreal(value) && value > 0)
      error('kxsdp:options', 'kxsdp: opts.%s must be a positive number.', positive{k});
    end
  end
  % An iteration limit counts whole iterations and is finite (max_time
  % bounds a solve otherwise); log_every 0 logs nothing.
  if ~is_whole(opts.max_iter, 1)
    error('kxsdp:options', ['kxsdp: opts.max_iter must be a whole number of at least 1 (not Inf: max_time ' ...
                          'bounds a solve by time).']);
  end
  if ~is_whole(opts.log_every, 0)
    error('kxsdp:options', 'kxsdp: opts.log_every must be a whole number of at least 0.');
  end
  if ~((isnumeric(opts.verbose) || islogical(opts.verbose)) && isscalar(opts.verbose) && ...
       any(opts.verbose == [0 1]))
    error('kxsdp:options', 'kxsdp: opts.verbose must be 0 or 1 (or false or true).');
  end
  if ~any(strcmp(opts.spectrum, {'auto', 'full'}))
    error('kxsdp:options', 'kxsdp: opts.spectrum must be ''auto'' or ''full''.');
  end
  if ~any(strcmp(opts.method, {'auto', 'split', 'newton', 'ipm'}))
    error('kxsdp:options', 'kxsdp: opts.method must be ''auto'', ''split'', ''newton'' or ''ipm''.');
  end
  if ~any(strcmp(opts.newton_system, {'auto', 'factor', 'cg'}))
    error('kxsdp:options', 'kxsdp: opts.newton_system must be ''auto'', ''factor'' or ''cg''.');
  end
  opts.adapt = rules_run(opts.adapt);
end

function whole = is_whole(value, least)
  whole = isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value) && value == round(value) && ...
          value >= least;
end

function opts = overridden(opts, given)
  if ~isstruct(given) || numel(given) ~= 1
    error('kxsdp:options', 'kxsdp: opts must be a struct.');
  end
  names = fieldnames(given);
  for k = 1:numel(names)
    name = names{k};
    if ~isfield(opts, name)
      error('kxsdp:options', 'kxsdp: unknown option ''%s''; the options are %s.', name, ...
            strjoin(fieldnames(opts)', ', '));
    end
    opts.(name) = given.(name);
  end
end

% opts.adapt as a flag per penalty rule: true runs them all, false none (sigma
% held fixed), a name or a cell array of names the rules named.
function run = rules_run(adapt)
  if ischar(adapt)
    adapt = {adapt};
  end
  names = {'kxsplit_penalty_adapt', 'kxnewton_split_penalty_adapt', 'kxnewton_split_penalty_restart', ...
           'kxnewton_inner_penalty_adapt', 'kxnewton_inner_penalty_restart'};
  if (islogical(adapt) || isnumeric(adapt)) && isscalar(adapt) && (adapt == 0 || adapt == 1)
    chosen = {};
    if adapt
      chosen = names;
    end
  elseif iscellstr(adapt) && all(ismember(adapt, names))
    chosen = adapt;
  else
    error('kxsdp:options', 'kxsdp: opts.adapt must be true, false, a name or a cell array of names among %s.', ...
          strjoin(names, ', '));
  end
  run = cell2struct(num2cell(ismember(names, chosen)), names, 2);
end
