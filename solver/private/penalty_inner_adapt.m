function [penalty, spent] = penalty_inner_adapt(penalty, primal, dual, reference)
% PENALTY_INNER_ADAPT  One Newton step's call of kxnewton_inner_penalty_adapt,
% fed the Newton iterate's primal and dual residuals as its measures A and
% B: every fifth step it raises the next inner problem's sigma while the
% dual residual lags and lowers it while the primal one does. sigma in
% force stays fixed within an inner problem; penalty.inner.sigma is the
% next one's.
  spent = [];
  penalty.inner.steps = penalty.inner.steps + 1;
  rule = penalty.rules.inner_adapt;
  if isempty(rule)
    return;
  end
  inner = penalty.inner;
  started = tic;
  [inner.sigma, inner.low_count, inner.high_count] = rule.call(inner.sigma, inner.low_count, inner.high_count, ...
                                                               inner.steps, primal, dual, reference);
  spent = instruments_record(rule.module, toc(started));
  penalty.inner = inner;
end
