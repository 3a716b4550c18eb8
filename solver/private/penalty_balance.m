function [penalty, scales, spent] = penalty_balance(penalty, iter, residual, gap, x, y, z)
% PENALTY_BALANCE  One splitting iteration's call of the balancing rule
% (kxsplit_balance or kxnewton_balance): the primal group is x, the dual
% group y and z; when the rule fires, their norms come back as scales =
% [scale_primal, scale_dual], by which the caller divides b and c
% (SCALING_REBALANCE), so that the iterates keep comparable norms. sigma
% follows the units, which leaves the iterates' path alone and changes what
% the rules measure. scales is [] when the rule does not fire.
  scales = [];
  spent = [];
  rule = penalty.rules.balance;
  if isempty(rule)
    return;
  end
  started = tic;
  [nbal_next, scale_primal, scale_dual] = rule.call(penalty.nbal, iter, residual, gap, x, y, z, [], [], []);
  spent = instruments_record(rule.module, toc(started));
  if nbal_next > penalty.nbal && scale_primal > 0 && scale_dual > 0
    scales = [scale_primal, scale_dual];
    penalty.sigma = penalty.sigma * scale_dual / scale_primal;
  end
  penalty.nbal = nbal_next;
end
