function [stall, stalled] = stall_check(stall, largest, target)
% STALL_CHECK  Records LARGEST, a phase's largest error now, in the window of
% STALL_START; stalled: it fell less than tenfold from the oldest error the
% window holds, which lies count - 1 records back (never while the window
% has not filled), and, at the pace of the window, it would not reach
% TARGET within another window either. Near the target a tenfold fall is
% more than the phase still needs: a phase that closes the last factor of
% two in 30 steps of 3% each makes progress. TARGET 0 asks for the tenfold
% fall alone.
  count = numel(stall.errors);
  stall.recorded = stall.recorded + 1;
  stall.errors(mod(stall.recorded - 1, count) + 1) = largest;
  oldest = stall.errors(mod(stall.recorded, count) + 1);
  stalled = largest > oldest / 10 && largest * (largest / oldest) > target;
end
