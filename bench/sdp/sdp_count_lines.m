function lines = sdp_count_lines(solvers, kinds, infeasible, rows)
% SDP_COUNT_LINES  The counts at the foot of bench_sdp's table, as lines of
% text: per solver and per set of instances, how many it solved (its own
% status, borne out by the recomputed errors: SDP_ROW) and how many with
% the published answer, the problems published as infeasible apart; and its geometric mean time over the instances that
% every solver that takes them solved.
%   SOLVERS     the solvers, in order; KINDS the set of each instance
%               ('sdplib', 'dimacs' or 'paley'); INFEASIBLE whether each is
%               published as infeasible
%   ROWS        SDP_ROW's summaries, one per instance
  ran = vertcat(rows.ran);
  taken = vertcat(rows.taken);
  solved = vertcat(rows.solved);
  right = vertcat(rows.right);
  time = vertcat(rows.time);
  names = {'solver', 'instances run'};
  columns = {sum(ran, 1)};
  for kind = intersect({'sdplib', 'dimacs', 'paley'}, kinds, 'stable')
    in_set = strcmp(kinds(:), kind{1});
    feasible = in_set & ~infeasible;
    names = [names {sprintf('%s solved (of %d)', sdp_set_name(kind{1}), sum(feasible)), 'right objective'}];
    columns = [columns {sum(solved(feasible, :), 1), sum(right(feasible, :), 1)}];
    if any(in_set & infeasible)
      names{end + 1} = sprintf('infeasible found (of %d)', sum(in_set & infeasible));
      columns{end + 1} = sum(right(in_set & infeasible, :), 1);
    end
  end
  common = all(solved | ~taken, 2) & any(solved, 2);
  names{end + 1} = sprintf('geometric mean time (%d instances)', sum(common));
  lines = {'Solved: the solver''s own status, borne out by the errors recomputed from its x and y (infeasible', ...
           'problems apart); right objective: solved, with the published value to its digits; infeasible found:', ...
           'the infeasibility the solver reports is the published one, and its certificate checks.', ...
           'Geometric mean: over the instances that every solver that takes their file solved.', ''};
  lines = [lines bench_markdown_header(names, ['l' repmat('r', 1, numel(names) - 1)])];
  for k = 1:numel(solvers)
    counts = cellfun(@(c) sprintf('%d', c(k)), columns, 'UniformOutput', false);
    mean_time = bench_duration(exp(mean(log(time(common & taken(:, k), k)))));
    lines{end + 1} = bench_markdown_row([{sdp_solver_name(solvers{k})} counts {mean_time}]);
  end
end
