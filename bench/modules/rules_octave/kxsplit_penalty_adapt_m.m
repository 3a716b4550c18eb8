function [sigma, up, down] = kxsplit_penalty_adapt_m(sigma, up, down, iter, a, b, x)
% KXSPLIT_PENALTY_ADAPT_M  The rule of kxsplit_penalty_adapt in the Octave
% language: the shared vote rule with periods 3/6/12/25/50/100, the vote-count
% rule up to 2500 and limits 1000000 and 0.0001.
  rule = struct('bound_a', 0.9, 'bound_b', 0.05, 'from', [-Inf 30 60 120 250 500], ...
                'period', [3 6 12 25 50 100], 'last_vote_count', 2500, 'least', 1, 'weight', 1.2, ...
                'step', 1.25, 'upper', 1000000, 'lower', 0.0001);
  [sigma, up, down] = kx_vote_rule_m(rule, sigma, up, down, iter, a, b, x);
end
