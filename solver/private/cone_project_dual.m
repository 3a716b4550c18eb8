function [S, N, memory, spent] = cone_project_dual(cones, V, memory)
% CONE_PROJECT_DUAL  S, the projection of V onto the dual cone K* (0 on the
% free variables, K itself elsewhere), and N = S - V, the projection of -V
% onto K (Moreau). MEMORY (CONE_MEMORY) carries what each part learns about
% its iterates (the semidefinite blocks' eigenvalue counts) to the next
% call; spent is the time in the modules (INSTRUMENTS_RECORD).
  S = zeros(cones.N, 1);
  spent = [];
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    [S(part.first:part.last), memory{k}, part_spent] = part.ops.project_dual(part, V, memory{k});
    if ~isempty(part_spent)
      spent = instruments_sum(spent, part_spent);
    end
  end
  N = S - V;
end
