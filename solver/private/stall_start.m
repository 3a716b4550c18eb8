function stall = stall_start(count)
% STALL_START  A window of the last COUNT largest errors of a phase, for
% STALL_CHECK; none recorded yet.
  stall = struct('errors', Inf(count, 1), 'recorded', 0);
end
