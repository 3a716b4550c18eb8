function [penalty, spent] = penalty_restart(penalty, role, ratio, varargin)
% PENALTY_RESTART  sigma restarted by the rule of ROLE from RATIO, the primal
% residual over the dual one: 'split_restart' (kxnewton_split_penalty_restart,
% on a return to splitting) or 'inner_restart'
% (kxnewton_inner_penalty_restart, which also takes its regime and level: on
% a hand-over to Newton steps, or after an inner solve that failed). The
% inner rule's next sigma restarts with it.
  spent = [];
  rule = penalty.rules.(role);
  if isempty(rule)
    return;
  end
  started = tic;
  penalty.sigma = rule.call(penalty.sigma, ratio, varargin{:});
  spent = instruments_record(rule.module, toc(started));
  penalty.inner.sigma = penalty.sigma;
end
