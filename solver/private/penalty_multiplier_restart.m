function [penalty, held_back, spent] = penalty_multiplier_restart(penalty, ratio)
% PENALTY_MULTIPLIER_RESTART  sigma at a new multiplier: the inner rule's
% next sigma (PENALTY_INNER_ADAPT) moved on by kxnewton_inner_penalty_restart
% from RATIO, the residuals' ratio (regime -1, level 0). Past the rule's
% cap a raise it asks for (the dual residual lagging) still happens:
% held_back > 1 is what the cap held back, by which the caller changes the
% units of b and x (SCALING_REBALANCE), which raises the penalty in the
% problem's own units while sigma stays at the cap. Without the rule, the
% next sigma is the inner rule's as it stands and held_back 1.
  asked = penalty.inner.sigma;
  penalty.sigma = asked;
  held_back = 1;
  spent = [];
  rule = penalty.rules.inner_restart;
  if isempty(rule)
    return;
  end
  started = tic;
  penalty.sigma = rule.call(asked, ratio, -1, 0);
  % The rule's own factor for this ratio: from sigma = 1 neither of its
  % bounds binds.
  factor = rule.call(1, ratio, -1, 0);
  % Both calls in one record.
  spent = instruments_record(rule.module, toc(started));
  spent(2, :) = 2 * spent(2, :);
  penalty.inner.sigma = penalty.sigma;
  if factor > 1 && penalty.sigma < factor * asked
    held_back = factor * asked / penalty.sigma;
  end
end
