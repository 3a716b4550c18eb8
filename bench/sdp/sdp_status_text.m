function text = sdp_status_text(r, tol)
% SDP_STATUS_TEXT  The status of a solve (R: SDP_SOLVE's result) as the
% tables show it: why it did not end, or its own word, with what failed
% where the recomputed errors do not bear out its claim (SDP_VERDICT),
% e.g. "solved, unverified (dual 3.0e-04)".
  text = r.outcome;
  if ~strcmp(r.outcome, 'ok')
    return;
  end
  text = strrep(r.status, '_', ' ');
  [verified, worst, claimed] = sdp_verdict(r, tol);
  if claimed && ~verified
    text = sprintf('%s, unverified (%s)', text, worst);
  end
end
