function t = test_help(t)
% Every module's help names its call forms, and every module of the list
% has its call forms here. (That each module answers calls from its
% plug-in, kx_selftest checks before any suite.)
  call_forms = {
    'kxfrobenius',      {'nrm = kxfrobenius(A)'}
    'kxspectral',       {'[V, D, info] = kxspectral(A)', '[w, info] = kxspectral(A)'}
    'kxspectral_range', {'[Z, w, m, info] = kxspectral_range(A, lo, hi, opts)'}
    'kxlorentz',        {'y = kxlorentz(dims, v)'}
    'kxtrisubst',       {'y = kxtrisubst(R, b)'}
    'kxpsd_jacobian',   {'JH = kxpsd_jacobian(H, Q1, Q2, W, far)'}
    'kxpsd_jacobian_gram', {'V = kxpsd_jacobian_gram(M, Q1, Q2, W)'}
    'kxcholesky_solve', {'X = kxcholesky_solve(R, B)'}
    'kxschur_block',    {'V = kxschur_block(A, P, Q)', 'V = kxschur_block(A, P)', 'V = kxschur_block(A, P, [])', ...
                         'V = kxschur_block(A, P, Q, formed)'}
    'kxblas_threads',   {'[current, available] = kxblas_threads', '[previous, available] = kxblas_threads(threads)'}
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
  modules = kx_modules();
  t = kx_check(t, isequal(sort(call_forms(:, 1)), sort(modules(:, 1))), ...
               'help: the call forms here are not those of the modules in kx_modules.txt');
  for k = 1:size(call_forms, 1)
    name = call_forms{k, 1};
    % Help wraps its lines; the call forms are compared with every run of
    % blanks and line breaks taken as one blank.
    text = regexprep(help(name), '\s+', ' ');
    forms = call_forms{k, 2};
    for j = 1:numel(forms)
      t = kx_check(t, ~isempty(strfind(text, forms{j})), sprintf('%s: help does not show "%s"', name, forms{j}));
    end
  end
end
