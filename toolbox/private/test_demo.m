function t = test_demo(t)
% The demo's problems with known answers: a module that computes a wrong
% eigenpair, norm, penalty or scale shows here as a wrong theta or distance.
  examples = fullfile(fileparts(mfilename('fullpath')), '..', '..', 'examples');
  if ~exist(examples, 'dir')
    fprintf('demo: no examples folder beside the toolbox (an installed package); its checks skipped\n');
    return;
  end
  addpath(examples);

  c7 = cos(pi / 7);
  petersen = theta_graph('petersen');
  complement = 1 - petersen - eye(10);
  % graph, theta: odd cycles n cos(pi/n) / (1 + cos(pi/n)); a vertex-transitive
  % graph and its complement multiply to n; no edges: n; complete: 1.
  cases = {
    '5-cycle',              theta_graph('cycle', 5),  sqrt(5)
    '7-cycle',              theta_graph('cycle', 7),  7 * c7 / (1 + c7)
    'Petersen graph',       petersen,                 4
    'Petersen complement',  complement,               2.5
    'no edges',             zeros(4),                 4
    'complete graph',       ones(4) - eye(4),         1
  };
  for k = 1:size(cases, 1)
    [theta, info] = theta_admm(cases{k, 2});
    rel_error = abs(theta - cases{k, 3}) / cases{k, 3};
    t = kx_check(t, rel_error < 1e-6, sprintf('theta_admm: %s gave %.12g (relative error %.1e, %d iterations)', ...
                                          cases{k, 1}, theta, rel_error, info.iter));
  end

  % What the adaptive penalty buys: from the same start, a fixed sigma stalls.
  random_graph = theta_graph('random', 20, 0.5, 1);
  [~, adaptive] = theta_admm(random_graph, struct('max_iter', 1000));
  [~, fixed] = theta_admm(random_graph, struct('max_iter', 1000, 'adapt', false));
  t = kx_check(t, adaptive.iter < 1000 && fixed.iter == 1000, ...
               sprintf('theta_admm: adaptive sigma took %d iterations, fixed sigma %d', adaptive.iter, fixed.iter));

  r = soc_projection(false);
  t = kx_check(t, r.distance_error < 1e-8, sprintf('soc_projection: distance %.12g', r.distance));
  t = kx_check(t, r.cholesky_error < 1e-12, sprintf('soc_projection: Cholesky solve off by %.1e', r.cholesky_error));
end
