function t = test_plugins(t)
% Every module answers calls from its plug-in, not from the help file of the
% same name, and its help names its call forms.
  call_forms = {
    'kxfrobenius',      {'nrm = kxfrobenius(A)'}
    'kxspectral',       {'[V, D, info] = kxspectral(A)', '[w, info] = kxspectral(A)'}
    'kxspectral_range', {'[Z, w, m, info] = kxspectral_range(A, lo, hi, opts)'}
    'kxlorentz',        {'y = kxlorentz(dims, v)'}
    'kxtrisubst',       {'y = kxtrisubst(R, b)'}
    'kxnewton_balance', {'[nbal, scale1, scale2] = kxnewton_balance(nbal, iter, acc1, acc2, X5, X6, X7, X8, X9, X10)'}
    'kxnewton_split_penalty_adapt', {['[sigma, raise_votes, lower_votes] = kxnewton_split_penalty_adapt(sigma, ' ...
                                      'raise_votes, lower_votes, iter, ratio_a, ratio_b, ratio_samples, phase_no)']}
    'kxnewton_split_penalty_restart', {'sigma = kxnewton_split_penalty_restart(sigma, ratio)'}
    'kxnewton_inner_penalty_adapt', {['[sigma, low_ratio_count, high_ratio_count] = kxnewton_inner_penalty_adapt(' ...
                                      'sigma, low_ratio_count, high_ratio_count, iter, measure_a, measure_b, reference)']}
    'kxnewton_inner_penalty_restart', {'sigma = kxnewton_inner_penalty_restart(sigma, ratio, regime, level)'}
    'kxsplit_balance',  {'[nbal, scale1, scale2] = kxsplit_balance(nbal, iter, acc1, acc2, X5, X6, X7, X8, X9, X10)'}
    'kxsplit_penalty_adapt', {['[sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, ' ...
                               'lower_votes, iter, ratio_a, ratio_b, ratio_samples)']}
  };
  for k = 1:size(call_forms, 1)
    name = call_forms{k, 1};
    t = kx_check(t, exist(name) == 3, sprintf('%s: no plug-in on the path (run kx_make)', name));
    % Help wraps its lines; the call forms are compared with every run of
    % blanks and line breaks taken as one blank.
    text = regexprep(help(name), '\s+', ' ');
    forms = call_forms{k, 2};
    for j = 1:numel(forms)
      t = kx_check(t, ~isempty(strfind(text, forms{j})), sprintf('%s: help does not show "%s"', name, forms{j}));
    end
  end
end
