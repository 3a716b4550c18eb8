function r = sdp_result(s, instance, solver)
% SDP_RESULT  bench_sdp's result of SOLVER on INSTANCE (SDP_INSTANCES) under
% its settings S (SDP_SETTINGS): the one the results folder keeps when it
% still holds under the current caps, else a new solve, kept there with the
% solver's output (.log). A solver that does not take the instance's file
% gets outcome '-'.
  r.outcome = not_taken(instance, solver);
  if ~isempty(r.outcome)
    return;
  end
  stem = fullfile(s.results, sprintf('%s-%s.%s', instance.kind, instance.name, solver));
  file = [stem '.txt'];
  if s.kept
    r.outcome = 'not run';
    if exist(file, 'file')
      kept = bench_read_pairs(file);
      if isfield(kept, 'code') && strcmp(kept.code, s.code.(solver))
        r = kept;
      end
    end
    return;
  end
  if ~s.fresh && exist(file, 'file')
    r = bench_read_pairs(file);
    if reusable(r, s, solver)
      return;
    end
  end
  try
    r = sdp_solve(s, instance, solver, [stem '.log']);
  catch err
    % A fault of the bench's own (a file it cannot write): not kept.
    r = struct('outcome', sprintf('failed (%s)', err.message));
    return;
  end
  r.time_cap = s.time_cap;
  r.memory_cap = s.memory_cap;
  r.threads = s.threads;
  r.code = s.code.(solver);
  bench_write_pairs(file, r);
end

function why = not_taken(instance, solver)
  why = '';
  reads_sdpa = any(strcmp(solver, {'sdpa', 'csdp', 'dsdp'}));
  if (reads_sdpa && instance.soc) || (strcmp(solver, 'cvxopt') && ~instance.soc)
    why = '-';
  elseif reads_sdpa && instance.free
    why = 'skipped (free variables)';
  end
end

function ok = reusable(r, s, solver)
  ok = all(isfield(r, {'outcome', 'wall', 'time_cap', 'memory_cap', 'threads', 'code'})) && ...
       r.threads == s.threads && strcmp(r.code, s.code.(solver));
  if ok
    finished = strcmp(r.outcome, 'ok') && r.wall <= s.time_cap && r.memory_cap <= s.memory_cap;
    ok = finished || (r.time_cap == s.time_cap && r.memory_cap == s.memory_cap);
  end
end
