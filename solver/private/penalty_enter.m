function penalty = penalty_enter(penalty, phase)
% PENALTY_ENTER  The penalty's state as a phase starts (PENALTY_START):
% 'split' starts the splitting rule's votes and ratio window afresh, 'alm'
% the inner rule's counters, its next sigma the one in force.
  switch phase
    case 'split'
      penalty.votes = [0, 0];
      penalty.ratios(:) = 1;
    case 'alm'
      penalty.inner = struct('sigma', penalty.sigma, 'low_count', 0, 'high_count', 0, 'steps', 0);
  end
end
