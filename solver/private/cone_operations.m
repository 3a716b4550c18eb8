function ops = cone_operations(handles)
% CONE_OPERATIONS  The operations every kind of cone provides, as a struct
% of function handles named by operation, taken from HANDLES, the local
% functions of the kind's file (LOCALFUNCTIONS); its other local functions
% are left out. This list is the one place that names them: a new
% operation is a name here and a local function in each kind's file
% (CONE_LINEAR, CONE_SECOND_ORDER, CONE_SEMIDEFINITE).
  names = {'layout', 'memory', 'project_dual', 'project', 'jacobian_apply', 'newton_add', 'newton_flops', ...
           'newton_weights', 'newton_columns', 'violation', 'identity', 'scaling', 'scaling_apply', ...
           'schur_incidence', 'schur_add', 'complementarity', 'step_length'};
  [present, where] = ismember(names, cellfun(@func2str, handles, 'UniformOutput', false));
  if ~all(present)
    error('kxsdp:internal', 'kxsdp: a kind of cone lacks the operation %s.', names{find(~present, 1)});
  end
  ops = cell2struct(reshape(handles(where), [], 1), names, 1);
end
