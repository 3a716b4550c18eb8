function memory = cone_memory(cones, partial)
% CONE_MEMORY  What CONE_PROJECT_DUAL carries from one projection to the
% next, per part, before the first: nothing learned yet. PARTIAL false
% keeps the semidefinite blocks on their full spectra.
  memory = cell(1, numel(cones.parts));
  for k = 1:numel(cones.parts)
    memory{k} = cones.parts(k).ops.memory(cones.parts(k), partial);
  end
end
