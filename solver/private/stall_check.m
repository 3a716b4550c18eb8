function [stall, stalled] = stall_check(stall, largest)
% STALL_CHECK  Records LARGEST, a phase's largest error now, in the window of
% STALL_START; stalled: it fell less than tenfold from the oldest error the
% window holds, which lies count - 1 records back (never while the window
% has not filled).
  count = numel(stall.errors);
  stall.recorded = stall.recorded + 1;
  stall.errors(mod(stall.recorded - 1, count) + 1) = largest;
  stalled = largest > stall.errors(mod(stall.recorded, count) + 1) / 10;
end
