function [B, c] = cone_newton_columns(cones, J, At, sigma, budget, ratio)
% CONE_NEWTON_COLUMNS  c and the columns B (at most budget of them) with
% which c A A' + B B' stands for sigma A J A' (SSN_PRECONDITIONER), for J
% from CONE_PROJECT: c is sigma times the median of the parts' weights
% (each part's newton_weights: the semidefinite blocks' near-far weights),
% and each part adds the columns that bring its larger weights back
% (newton_columns). B is empty where there are no weights to take c from
% or a part cannot say its part in the budget.
  weights = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    weights = [weights; part.ops.newton_weights(part, J{k})];
  end
  B = [];
  c = 0;
  if isempty(weights)
    return;
  end
  c = sigma * median(weights);
  if ~(c > 0)
    return;
  end
  columns = cell(1, numel(cones.parts));
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [columns{k}, ok] = part.ops.newton_columns(part, J{k}, At, sigma, c, budget, ratio);
    if ~ok
      return;
    end
    budget = budget - size(columns{k}, 2);
  end
  B = [columns{:}];
end
