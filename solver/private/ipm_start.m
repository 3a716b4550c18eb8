function state = ipm_start(problem, opts, started)
% IPM_START  The interior-point method's state as it starts, each kind of it
% with one owner:
%   scaled       the scaled problem (SCALING_MAKE, tuning.ipm_scaling_rounds
%                rounds of equilibration)
%   cones        the cone layer with what the Schur matrix needs
%                (CONE_SCHUR_LAYOUT), its degree nu and the scaling of the
%                semidefinite blocks (direction: tuning.ipm_direction)
%   iterate      x, y, z, and what IPM_CHECK measures of them; S, their
%                scaling (CONE_SCALING)
%   best         the iterate with the smallest largest error so far, which a
%                stalled solve returns
%   instruments  module time, progress and the clock (INSTRUMENTS_START)
%   counts       what info.phases reports: factors of a sparse Schur
%                matrix, factors that needed a shift, steps cut back
% The start is infeasible: x = xi e and z = eta e on each part (e the
% identity element, CONE_IDENTITY), y = 0, with, for a part whose largest
% cone has degree n, over the constraints k and their entries A_k there,
%   xi  = max(10, sqrt(n), n max_k (1 + |b_k|) / (1 + norm(A_k)))
%   eta = max(10, sqrt(n), max_k norm(A_k), norm(c there))
% large enough that x and z stay well inside K while the residuals fall.
  tuning = solver_tuning();
  scaled = scaling_make(problem, problem.cones, tuning.ipm_scaling_rounds);
  cones = cone_schur_layout(problem.cones, scaled.At, tuning.ipm_direction, tuning);
  [e, degree] = cone_identity(cones);
  x = zeros(problem.N, 1);
  z = zeros(problem.N, 1);
  for k = 1:numel(cones.parts)
    part = cones.parts(k);
    n = degree(k);
    rows = part.first:part.last;
    norms = sqrt(full(sum(scaled.At(rows, :) .^ 2, 1)))';
    xi = max([10, sqrt(n), n * max((1 + abs(scaled.b)) ./ (1 + norms))]);
    eta = max([10, sqrt(n), max(norms), norm(scaled.c(rows))]);
    x(rows) = xi * e(rows);
    z(rows) = eta * e(rows);
  end
  state.tuning = tuning;
  state.tol = opts.tol;
  state.scaled = scaled;
  state.cones = cones;
  state.nu = max(1, e' * e);
  state.direction = tuning.ipm_direction;
  [state.S, ok, spent] = cone_scaling(cones, x, z, state.direction);
  if ~ok
    error('kxsdp:internal', 'kxsdp: the interior-point method''s starting point is not interior.');
  end
  state.iterate = struct('x', x, 'y', zeros(problem.m, 1), 'z', z, 'errors', [], 'residuals', [], 'centring', 1);
  state.best = [];
  state.progress = Inf(1, 2);
  state.stall = 0;
  state.instruments = instruments_add(instruments_start(opts, started), spent);
  state.counts = struct('sparse', 0, 'shifted', 0, 'backtracks', 0);
  state.iter = 0;
  state.certificate = struct('x', [], 'y', []);
end
