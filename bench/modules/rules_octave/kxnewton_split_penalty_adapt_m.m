function [sigma, up, down] = kxnewton_split_penalty_adapt_m(sigma, up, down, iter, a, b, x, phase_no)
% KXNEWTON_SPLIT_PENALTY_ADAPT_M  The rule of kxnewton_split_penalty_adapt in
% the Octave language: the first-iteration rescale of a later phase, then the
% shared vote rule with periods 25/50/100, the vote-count rule up to 500 and
% limits 10000 and 0.001.
  rule = struct('bound_a', 1, 'bound_b', 0.05, 'from', [-Inf 250 500], 'period', [25 50 100], ...
                'last_vote_count', 500, 'least', 3, 'weight', 1.2, 'step', 1.25, 'upper', 10000, 'lower', 0.001);
  if double(int32(fix(phase_no))) > 1 && double(int32(fix(iter))) == 1
    if b > 10
      sigma = sigma / 5;
    elseif b > 5
      sigma = sigma / 3;
    elseif b > 2
      sigma = sigma * 0.5;
    elseif b < 0.5
      sigma = sigma * 1.5;
    end
  end
  [sigma, up, down] = kx_vote_rule_m(rule, sigma, up, down, iter, a, b, x);
end
