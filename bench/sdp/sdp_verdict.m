function [verified, worst, claimed] = sdp_verdict(r, tol)
% SDP_VERDICT  Whether a solve's claim holds up against the errors that
% SDP_CHECK recomputed from what it returned (R: SDP_SOLVE's result).
% CLAIMED: it ended saying solved, primal_infeasible or dual_infeasible.
% VERIFIED: it claimed so and, for 'solved', its four errors are all at
% most TOL, for an infeasibility its certificate's violation is. WORST
% tells what the check found: the certificate's violation for a claimed
% infeasibility ("certificate 2.1e-09", "certificate of the wrong sign",
% "no certificate"), else the largest error by name, one of primal, cone,
% dual, gap ("dual 3.0e-04"; NaN first), or why there are none ("no
% solution file", "check out of memory", ...); '-' for a run that did not
% end.
  NAMES = {'primal', 'cone', 'dual', 'gap'};
  [verified, claimed, worst] = deal(false, false, '-');
  if ~strcmp(r.outcome, 'ok')
    return;
  end
  claimed = any(strcmp(r.status, {'solved', 'primal_infeasible', 'dual_infeasible'}));
  if ~isfield(r, 'check')
    worst = 'not checked';
  elseif ~strcmp(r.check, 'done')
    worst = r.check;
  elseif claimed && ~strcmp(r.status, 'solved')
    verified = r.certificate <= tol;
    if isnan(r.certificate)
      worst = 'no certificate';
    elseif isinf(r.certificate)
      worst = 'certificate of the wrong sign';
    else
      worst = sprintf('certificate %.1e', r.certificate);
    end
  else
    verified = claimed && all(r.errors <= tol);
    [largest, k] = max(r.errors);
    if any(isnan(r.errors))
      k = find(isnan(r.errors), 1);
      largest = NaN;
    end
    worst = sprintf('%s %.1e', NAMES{k}, largest);
  end
end
