function [cells, names, summary] = sdp_row(instance, pub, results, solvers, tol)
% SDP_ROW  One row of bench_sdp's main table: the cells, the column names
% (the same for every row), and a summary for the counts and the profile.
%   INSTANCE  an entry of SDP_INSTANCES; PUB its entry of SDP_PUBLISHED
%             (empty when none)
%   RESULTS   a struct with a field per solver (SDP_SOLVE's results, or
%             just an outcome: '-' for a solver that does not take the
%             instance's file, or why it was skipped)
%   SOLVERS   the solvers of the table, in order
%   TOL       the tolerance of the recomputed errors (SDP_VERDICT)
% Per solver: time and peak memory; status (SDP_STATUS_TEXT: "unverified"
% where the recomputed errors fail a claim); what the check of the
% returned x and y found (SDP_VERDICT: the largest error, or the
% certificate's violation); and the objective's error against the
% published value, marked "mismatch" when a solve that claims success
% disagrees with it (SDP_OBJECTIVE_ERROR). The kxsdp runs' own
% figures are SDP_KXSDP_ROW's. The note flags a published value that every
% solver that solved the problem contradicts, when at least two did and they
% agree (the value they agree on in the published value's own sign and
% scale), and instances skipped for free variables.
% SUMMARY has, per solver: ran, taken (the solver takes the instance's
% file), solved (its own status says so, an infeasible problem when it says
% so, and the recomputed errors or the certificate bear it out), right
% (solved, with the published answer) and time (Inf unless solved).
  AGREE = 1e-5;
  names = {'instance', 'set', 'n', 'm', 'published'};
  cells = {instance.name, sdp_set_name(instance.kind), sprintf('%d', instance.n), sprintf('%d', instance.m), '-'};
  if ~isempty(pub)
    cells{5} = pub.text;
  end
  count = numel(solvers);
  summary = struct('ran', false(1, count), 'taken', false(1, count), 'solved', false(1, count), ...
                   'right', false(1, count), 'time', Inf(1, count));
  agreeing = [];
  skipped = false;
  for k = 1:count
    r = results.(solvers{k});
    summary.ran(k) = isfield(r, 'wall');
    summary.taken(k) = ~strcmp(r.outcome, '-') && ~strncmp(r.outcome, 'skipped', 7);
    [summary.solved(k), worst, claimed] = sdp_verdict(r, tol);
    [error_text, summary.right(k)] = judged(r, pub, claimed, summary.solved(k));
    if summary.solved(k)
      summary.time(k) = r.time;
    end
    if summary.solved(k) && strcmp(r.status, 'solved')
      agreeing(end + 1) = r.objective;
    end
    names = [names {sdp_solver_name(solvers{k}), 'status', 'recomputed', 'error'}];
    cells = [cells {time_text(r), sdp_status_text(r, tol), worst, error_text}];
    skipped = skipped || strncmp(r.outcome, 'skipped', 7);
  end
  notes = {};
  if ~isempty(pub) && ~isempty(pub.note)
    notes{end + 1} = pub.note;
  end
  if skipped
    notes{end + 1} = 'free variables: no SDPA form';
  end
  if numel(agreeing) >= 2 && ~isempty(pub) && ~isnan(pub.value)
    middle = median(agreeing);
    [~, right] = sdp_objective_error(middle, pub);
    if ~right && max(abs(agreeing - middle)) <= AGREE * (1 + abs(middle))
      notes{end + 1} = sprintf('published value looks off; solvers agree on %.7g', middle / pub.factor);
    end
  end
  names = [names {'note'}];
  cells = [cells {strjoin(notes, '; ')}];
end

% The error of the objective, or for a problem published as infeasible
% whether the solver claimed that; "mismatch" where a CLAIMED success
% disagrees. RIGHT when a VERIFIED solve matches.
function [text, right] = judged(r, pub, claimed, verified)
  text = '-';
  [right, matches] = deal(false);
  if isempty(pub) || ~strcmp(r.outcome, 'ok')
    return;
  end
  if ~strcmp(pub.status, 'solved')
    matches = strcmp(r.status, pub.status);
    if claimed
      text = 'mismatch';
      if matches
        text = 'right';
      end
    end
  elseif isfinite(r.objective)
    [err, matches] = sdp_objective_error(r.objective, pub);
    matches = matches && strcmp(r.status, 'solved');
    text = sprintf('%.1e', err);
    if claimed && ~matches
      text = [text ' mismatch'];
    end
  end
  right = verified && matches;
end

function text = time_text(r)
  text = '-';
  if isfield(r, 'time') && strcmp(r.outcome, 'ok')
    text = sprintf('%s, %s', bench_duration(r.time), bench_memory(r.rss));
  elseif isfield(r, 'wall')
    text = bench_duration(r.wall);
  end
end

