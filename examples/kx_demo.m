% KX_DEMO  The kx modules solving problems with known answers (theta_admm,
% a projection onto second-order cones, the conic solver kxsdp), then one small
% call of each module. `make demo` runs it in octave-cli; it
% ends with an error when a result is off.
fprintf('kx demo\n\n');
demo_start = tic;
theta = theta_demo();
fprintf('\n');
soc = soc_projection();
fprintf('\n');
sdp = kxsdp_demo();

[~, w_range, m] = kxspectral_range(diag([1 2 3 4]), 2, 3, struct('abstol', 0, 'jobz', 1, 'range', 3));
[nbal_newton, newton_scale1, newton_scale2] = kxnewton_balance(5, 203, 0.1, 0.2, 10, 1, 2, 0.5, 2, 3);
[split_sigma, split_up, split_down] = kxnewton_split_penalty_adapt(10, 0, 0, 1, 0.5, 12, [], 2);
[inner_sigma, inner_low, inner_high] = kxnewton_inner_penalty_adapt(1, 0, 0, 5, 1, 2.01, 1);
[nbal_split, split_scale1, split_scale2] = kxsplit_balance(1, 21, 0.04, -0.19, 3, 3, 3, 3, 3, 3);
[sigma, up, down] = kxsplit_penalty_adapt(1, 1, 0, 3, 0.5, 1, []);
[~, blas_available] = kxblas_threads();
tour = {
  'kxfrobenius([3 4])',                                        kxfrobenius([3 4]),                             5
  'kxspectral([2 1; 1 2])',                                    kxspectral([2 1; 1 2])',                        [1 3]
  'kxspectral_range(diag(1:4), 2, 3, range 3): w(1:m)',        w_range(1:m)',                                  [2 3]
  'kxlorentz(3, [1; 3; 4])',                                   kxlorentz(3, [1; 3; 4])',                       [3 1.8 2.4]
  'kxtrisubst(sparse([2 1; 0 4]), [2; 9])',                    kxtrisubst(sparse([2 1; 0 4]), [2; 9])',        [1 2]
  'kxpsd_jacobian([1 2; 2 3], [1; 0], [0; 1], 0.5, 0)',       reshape(kxpsd_jacobian([1 2; 2 3], [1; 0], [0; 1], 0.5, 0), 1, []), [1 1 1 0]
  'kxpsd_jacobian_gram([1; 2], [1; 0], [0; 1], 0.5)',          kxpsd_jacobian_gram([1; 2], [1; 0], [0; 1], 0.5), 5
  'kxcholesky_solve([2 1; 0 1], [6; 4])',                      kxcholesky_solve([2 1; 0 1], [6; 4])',          [1 1]
  'kxschur_block(sparse([1; 2; 2; 3]), eye(2))',               kxschur_block(sparse([1; 2; 2; 3]), eye(2)),    18
  'kxblas_threads: the threads the load leaves >= 1',          blas_available >= 1,                            1
  'kxnewton_balance(5, 203, 0.1, 0.2, 10, 1, 2, 0.5, 2, 3)',   [nbal_newton newton_scale1 newton_scale2],      [6 10 2]
  'kxnewton_split_penalty_adapt(10, 0, 0, 1, 0.5, 12, [], 2)', [split_sigma split_up split_down],              [2 1 0]
  'kxnewton_split_penalty_restart(1, 10)',                     kxnewton_split_penalty_restart(1, 10),          0.2
  'kxnewton_inner_penalty_adapt(1, 0, 0, 5, 1, 2.01, 1)',      [inner_sigma inner_low inner_high],             [1.5625 1 0]
  'kxnewton_inner_penalty_restart(100, 3, 0, 12)',             kxnewton_inner_penalty_restart(100, 3, 0, 12),  5
  'kxsplit_balance(1, 21, 0.04, -0.19, 3, 3, 3, 3, 3, 3)',     [nbal_split split_scale1 split_scale2],         [2 3 3]
  'kxsplit_penalty_adapt(1, 1, 0, 3, 0.5, 1, [])',             [sigma up down],                                [1.25 0 0]
};
fprintf('\nOne call of each module:\n');
tour_ok = true;
for k = 1:size(tour, 1)
  [call, result, expected] = tour{k, :};
  % Exact up to the last bits: 3 * 0.6 is 1.7999999999999998, and LAPACK's
  % eigenvalues may differ from the exact ones in the last place.
  same = isequal(size(result), size(expected)) && all(abs(result - expected) <= 1e-14 * max(1, abs(expected)));
  tour_ok = tour_ok && same;
  verdict = 'ok';
  if ~same
    verdict = sprintf('EXPECTED %s', mat2str(expected));
  end
  fprintf('  %-57s -> %-12s %s\n', call, strtrim(sprintf('%.6g ', result)), verdict);
end

ok = tour_ok && all([theta.error] < 1e-6) && soc.distance_error < 1e-8 && soc.cholesky_error < 1e-12 && ...
     sdp.solved && sdp.error < 1e-5;
if ~ok
  error('kx_demo: a result is off; see above.');
end
fprintf('\nAll results as expected (%.1f s).\n', toc(demo_start));
