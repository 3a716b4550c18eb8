function request = command_arguments(args)
% COMMAND_ARGUMENTS  kxsdp's command line (a cell array of strings) as a
% request: the problem file, the output file, kxsdp's options and the flags
% help and quiet.
%   --name value or --name=value sets opts.name, dashes in NAME standing for
%   underscores; a value that reads as a real number becomes that number,
%   true and false become logicals, any other stays text. kxsdp judges the
%   names and values, so an unknown option fails with its message. After
%   --, every argument is a file name.
  request = struct('file', '', 'output', '', 'opts', struct(), 'help', false, 'quiet', false);
  log_asked = false;
  only_files = false;
  k = 1;
  while k <= numel(args)
    arg = args{k};
    k = k + 1;
    if only_files || ~strncmp(arg, '-', 1)
      request.file = problem_file(request.file, arg);
      continue;
    end
    [name, value] = strtok(arg, '=');
    has_value = ~isempty(value);
    value = value(2:end);
    if any(strcmp(name, {'--', '-h', '--help', '--quiet', '--verbose'})) && has_value
      error('kxsdp: %s takes no value.', name);
    end
    switch name
      case '--'
        only_files = true;
      case {'-h', '--help'}
        request.help = true;
      case '--quiet'
        request.quiet = true;
        request.opts.verbose = 0;
        log_asked = false;
      case '--verbose'
        request.quiet = false;
        request.opts.verbose = 1;
        log_asked = true;
      otherwise
        if ~has_value
          if k > numel(args)
            error('kxsdp: %s needs a value.', name);
          end
          value = args{k};
          k = k + 1;
        end
        if any(strcmp(name, {'-o', '--output'}))
          request.output = name_not_an_option(value);
        else
          request.opts.(option_field(name)) = option_value(value);
        end
    end
  end
  if log_asked && ~isfield(request.opts, 'log_every')
    request.opts.log_every = 100;
  end
  if isempty(request.file) && ~request.help
    error('kxsdp: no problem file; usage: kxsdp PROBLEM [options] (kxsdp --help lists them).');
  end
end

function file = problem_file(file, arg)
  if ~isempty(file)
    error('kxsdp: one problem file, not two (%s and %s).', file, arg);
  end
  file = name_not_an_option(arg);
end

% A name that starts with a dash would read as an option in load and save.
function name = name_not_an_option(name)
  if strncmp(name, '-', 1)
    name = ['.' filesep name];
  end
end

function field = option_field(name)
  field = strrep(name(3:end), '-', '_');
  if ~strncmp(name, '--', 2) || ~isvarname(field)
    error('kxsdp: unknown option %s; kxsdp --help lists the options.', name);
  end
end

function value = option_value(text)
  number = str2double(text);
  if isreal(number) && (~isnan(number) || strcmpi(strtrim(text), 'nan'))
    value = number;
  elseif any(strcmpi(text, {'true', 'false'}))
    value = strcmpi(text, 'true');
  else
    value = text;
  end
end
