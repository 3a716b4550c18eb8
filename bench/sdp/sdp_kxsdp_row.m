function [cells, names] = sdp_kxsdp_row(instance, results, variants, extras, tol)
% SDP_KXSDP_ROW  One row of bench_sdp's table of the kxsdp runs: the cells
% and the column names (the same for every row).
%   INSTANCE  an entry of SDP_INSTANCES
%   RESULTS   a struct with a field per run (SDP_SOLVE's results)
%   VARIANTS  the kxsdp runs of the table (SDP_KXSDP_VARIANT), in order
%   EXTRAS    the suffixes of the runs of each variant with rules held
%             (SDP_KXSDP_VARIANT): results.<variant><suffix>
%   TOL       the tolerance of the recomputed errors (SDP_VERDICT)
% Per run: for kxsdp the family 'auto' ran (info.method: ipm, split,
% split+newton, or ipm+split+newton where ipm stalled); iterations and time under the penalty and balancing
% rules, the same with sigma held fixed and with single rules held (what
% the rules buy; not for kxsdp_ipm, which runs none); for the Newton-type
% methods their Newton steps, those whose direction a Cholesky factor
% gave, and the conjugate-gradient steps of the others ("split only" when
% the solve never handed over, "-" where 'auto' ran ipm); the share of
% the time in the modules and the eigen calls (full / partial).
  names = {'instance', 'set'};
  cells = {instance.name, sdp_set_name(instance.kind)};
  for k = 1:numel(variants)
    variant = variants{k};
    r = results.(variant);
    method = sdp_kxsdp_variant(variant);
    if strcmp(method, 'auto')
      names{end + 1} = [variant ' ran'];
      cells{end + 1} = method_text(r);
    end
    names{end + 1} = [variant ' iterations'];
    cells{end + 1} = iterations_text(r, tol);
    held_runs = extras;
    if strcmp(method, 'ipm')
      held_runs = {};
    end
    for extra = held_runs
      [~, held] = sdp_kxsdp_variant([variant extra{1}]);
      label = ['without ' held];
      if strcmp(held, 'all')
        label = 'fixed sigma';
      end
      names{end + 1} = label;
      cells{end + 1} = iterations_text(results.([variant extra{1}]), tol);
    end
    if any(strcmp(method, {'auto', 'newton'}))
      names{end + 1} = 'Newton / factored / CG';
      cells{end + 1} = newton_text(r);
    end
    names{end + 1} = 'in modules, eig calls';
    cells{end + 1} = modules_text(r);
  end
end

% Iterations and time of a run that ended, with its status (SDP_STATUS_TEXT)
% unless solved and verified; why it did not end otherwise.
function text = iterations_text(r, tol)
  if ~strcmp(r.outcome, 'ok')
    text = r.outcome;
    return;
  end
  text = sprintf('%d, %s', r.iter, bench_duration(r.time));
  if ~(strcmp(r.status, 'solved') && sdp_verdict(r, tol))
    text = sprintf('%s (%s)', text, sdp_status_text(r, tol));
  end
end

function text = method_text(r)
  text = '-';
  if strcmp(r.outcome, 'ok')
    text = r.method;
  end
end

function text = newton_text(r)
  text = '-';
  if ~strcmp(r.outcome, 'ok') || strcmp(r.method, 'ipm')
    return;
  end
  text = 'split only';
  if ~strcmp(r.method, 'split')
    text = sprintf('%d / %d / %d', r.phase_newton, r.phase_factor, r.phase_cg);
  end
end

function text = modules_text(r)
  text = '-';
  if strcmp(r.outcome, 'ok')
    text = sprintf('%.0f%%, %d / %d', 100 * r.modules / r.solve_time, r.eig_full, r.eig_partial);
  end
end
