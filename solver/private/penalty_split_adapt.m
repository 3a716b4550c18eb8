function [penalty, spent] = penalty_split_adapt(penalty, iter, ratio, ratio_scaled, phase_number)
% PENALTY_SPLIT_ADAPT  One splitting iteration's call of the rule that tunes
% sigma: ratio, how far the primal residual lags the dual one in the
% problem's relative terms, joins the window of samples, and the rule
% (kxsplit_penalty_adapt, or kxnewton_split_penalty_adapt, which also reads
% the phase's number) moves sigma by its votes. ITER counts the phase's
% iterations from 1.
  window = numel(penalty.ratios);
  penalty.ratios(mod(iter - 1, window) + 1) = ratio;
  spent = [];
  rule = penalty.rules.split_adapt;
  if isempty(rule)
    return;
  end
  started = tic;
  if rule.reads_phase
    [penalty.sigma, raise_votes, lower_votes] = rule.call(penalty.sigma, penalty.votes(1), penalty.votes(2), iter, ...
                                                          ratio, ratio_scaled, penalty.ratios, phase_number);
  else
    [penalty.sigma, raise_votes, lower_votes] = rule.call(penalty.sigma, penalty.votes(1), penalty.votes(2), iter, ...
                                                          ratio, ratio_scaled, penalty.ratios);
  end
  spent = instruments_record(rule.module, toc(started));
  penalty.votes = [raise_votes, lower_votes];
end
