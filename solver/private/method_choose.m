function [method, prediction] = method_choose(problem, tuning, memory)
% METHOD_CHOOSE  The family opts.method = 'auto' runs, chosen before the
% solve from the data's pattern: 'ipm' where the interior-point method's
% Schur matrix M = A F A' and its factor fit in MEMORY bytes and
% tuning.auto_ipm_iterations of its iterations are predicted to take at
% most tuning.auto_ipm_seconds; else 'newton', whose iterations cost a
% projection onto K and solves with one factor of A A' (large m, where M
% does not fit or its factor costs too much). Second-order cones without
% a semidefinite block go to 'newton' too: there its splitting iterations
% are cheap and converge, where 'ipm' stalled or took twice as long
% (measured in docs/kxsdp.md). MEMORY is by default
% tuning.auto_memory_share of the machine's physical memory, or
% tuning.auto_memory_fallback bytes where the host does not tell it.
% The prediction counts what an iteration of 'ipm' costs beyond one of
% 'newton', M, at tuning.auto_flop_seconds a flop:
%   form     the semidefinite blocks' rows at PSD_SCHUR_PLAN's costs, and
%            each cone's part of M (a pair of constraints that meet in it)
%            added in
%   factor   (m + f)^3 / 3 for a dense M bordered by f free variables
%            (twice that: the bordered matrix takes an LU factor); for a
%            sparse M the sum of its factor's squared column counts in a
%            fill-reducing order
% and not the work on the semidefinite blocks (factors, products,
% eigenvalues: some n^3 a block), which both families do at every
% iteration and 'newton' over many more iterations. M and its factor take
% 16 (m + f)^2 bytes dense, 8 bytes for each entry of M's pattern and of
% the factor sparse. PREDICTION holds what decided: bytes, memory, flops
% (form and factor, one iteration's) and seconds.
  if nargin < 3
    memory = memory_bound(tuning);
  end
  cones = cone_schur_layout(problem.cones, problem.At, tuning.ipm_direction, tuning);
  order = problem.m + problem.K.f;
  lu = 1 + (problem.K.f > 0);
  pairs = full(sum(sum(cones.schur_incidence, 2) .^ 2));
  flops = struct('form', pairs + plan_flops(cones), 'factor', lu * order ^ 3 / 3);
  bytes = 16 * order ^ 2;
  if cones.schur_sparse
    pattern = double(cones.schur_incidence') * double(cones.schur_incidence);
    ordered = amd(pattern);
    counts = symbfact(pattern(ordered, ordered));
    flops.factor = sum(counts .^ 2);
    bytes = 8 * (nnz(pattern) + sum(counts));
  end
  seconds = tuning.auto_ipm_iterations * tuning.auto_flop_seconds * (flops.form + flops.factor);
  method = 'newton';
  second_order_only = any(problem.K.q > 0) && ~any(problem.K.s > 0);
  if bytes <= memory && seconds <= tuning.auto_ipm_seconds && ~second_order_only
    method = 'ipm';
  end
  prediction = struct('bytes', bytes, 'memory', memory, 'flops', flops, 'seconds', seconds);
end

% The planned flops of forming the semidefinite blocks' part of M.
function flops = plan_flops(cones)
  flops = 0;
  for k = 1:numel(cones.parts)
    if strcmp(cones.parts(k).kind, 'semidefinite')
      flops = flops + sum([cones.parts(k).data.schur.flops]);
    end
  end
end

% A share of the physical memory: Octave's memory() on Linux and MATLAB's
% on Windows tell it; elsewhere a fixed bound.
function bytes = memory_bound(tuning)
  bytes = tuning.auto_memory_fallback;
  try
    [~, system] = memory();
    bytes = tuning.auto_memory_share * system.PhysicalMemory.Total;
  catch
    % no reading of the machine's memory on this host: the fixed bound
  end
end
