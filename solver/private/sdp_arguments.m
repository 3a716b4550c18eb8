function [problem, opts] = sdp_arguments(varargin)
% SDP_ARGUMENTS  kxsdp's arguments, checked before any work: the problem in
% one form (A m-by-N sparse, b and c dense columns, K with all four fields,
% semidefinite parts made exactly symmetric) and the options with their
% defaults.
  if nargin >= 1 && isstruct(varargin{1}) && isfield(varargin{1}, 'A')
    if nargin > 2
      error('kxsdp: kxsdp(P, opts) takes at most 2 arguments.');
    end
    P = varargin{1};
    for field = {'b', 'c', 'K'}
      if ~isfield(P, field{1})
        error('kxsdp: the problem struct has no field %s.', field{1});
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
    error('kxsdp: call kxsdp(A, b, c, K, opts) or kxsdp(P, opts).');
  end
  opts = sdp_options(given{:});
  problem = sdp_problem(A, b, c, K);
  problem.objective_sign = sign;
end
