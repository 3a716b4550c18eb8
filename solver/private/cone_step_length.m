function [alpha, spent] = cone_step_length(cones, S, d, side, limit)
% CONE_STEP_LENGTH  The longest step alpha along d that keeps x (SIDE 'x')
% or z ('z') of the scaling S (CONE_SCALING) in K, Inf when d leads
% nowhere out of it; the free variables never bind. With LIMIT, the
% longest step the caller would take, a semidefinite block may answer
% LIMIT once the step of that length keeps it interior, without its
% exact step (PSD_STEP_LENGTH). spent, the time in the modules.
  if nargin < 5
    limit = Inf;
  end
  alpha = Inf;
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [part_alpha, part_spent] = part.ops.step_length(part, S{k}, d, side, limit);
    alpha = min(alpha, part_alpha);
    spent = instruments_sum(spent, part_spent);
  end
end
