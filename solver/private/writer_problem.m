function [A, b, c, K, sign] = writer_problem(P)
% WRITER_PROBLEM  The problem struct P in one form for the writers, checked
% as kxsdp checks its data (PROBLEM_DATA, errors named kxsdp_write): A
% m-by-N sparse double, b and c dense double columns, K with the fields f
% and l (counts, 0 for none) and q and s (rows, [] for none), and the
% objective sign (+1 when P has none).
  if ~isstruct(P) || numel(P) ~= 1 || ~all(isfield(P, {'A', 'b', 'c', 'K'}))
    error('kxsdp_write:problem', 'kxsdp_write: P must be a problem struct with the fields A, b, c and K.');
  end
  [A, b, c, K] = problem_data(P.A, P.b, P.c, P.K, 'kxsdp_write');
  sign = 1;
  if isfield(P, 'objective_sign')
    sign = P.objective_sign;
    if ~isequal(sign, 1) && ~isequal(sign, -1)
      error('kxsdp_write:problem', 'kxsdp_write: P.objective_sign must be 1 or -1.');
    end
  end
end
