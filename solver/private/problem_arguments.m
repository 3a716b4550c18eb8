function [problem, opts] = problem_arguments(varargin)
% PROBLEM_ARGUMENTS  kxsdp's arguments, checked before any work: the problem
% in one form (PROBLEM_FORM) and the options with their defaults
% (SOLVER_OPTIONS).
  if nargin >= 1 && isstruct(varargin{1}) && isfield(varargin{1}, 'A')
    if nargin > 2
      error('kxsdp:call', 'kxsdp: kxsdp(P, opts) takes at most 2 arguments.');
    end
    P = varargin{1};
    for field = {'b', 'c', 'K'}
      if ~isfield(P, field{1})
        error('kxsdp:call', 'kxsdp: the problem struct has no field %s.', field{1});
      end
    end
    [A, b, c, K] = deal(P.A, P.b, P.c, P.K);
    sign = 1;
    if isfield(P, 'objective_sign')
      sign = P.objective_sign;
    end
    given = varargin(2:end);
  elseif nargin >= 4 && nargin <= 5
    [A, b, c, K] = deal(varargin{1:4});
    sign = 1;
    given = varargin(5:end);
  else
    error('kxsdp:call', 'kxsdp: call kxsdp(A, b, c, K, opts) or kxsdp(P, opts).');
  end
  opts = solver_options(given{:});
  problem = problem_form(A, b, c, K, solver_tuning());
  problem.objective_sign = sign;
end
