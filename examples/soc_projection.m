function result = soc_projection(verbose)
% SOC_PROJECTION  Second-order cones and sparse Cholesky factors at work.
%   result = soc_projection() solves two small problems and prints them;
%   soc_projection(false) only returns the result.
%
% 1. The distance between two disjoint balls in R^3 as a second-order-cone
%    program, solved by an alternating-direction method whose cone step is
%    kxlorentz. The known answer: |c1 - c2| - r1 - r2.
% 2. A sparse symmetric positive definite system S x = f solved with the
%    Cholesky factor R of S (S = R'R): kxtrisubst gives R' z = f, the host's
%    backslash the back substitution R x = z; checked against S \ f.
  if nargin < 1
    verbose = true;
  end
  result = struct();
  [result.distance, result.distance_known, result.distance_iter] = ball_distance();
  result.distance_error = abs(result.distance - result.distance_known) / result.distance_known;
  [result.cholesky_error, result.cholesky_n] = cholesky_solve();
  if verbose
    fprintf('Distance between two balls (second-order cones, kxlorentz)\n');
    fprintf('  computed %.12f  known %.12f  relative error %.1e  (%d iterations)\n', ...
            result.distance, result.distance_known, result.distance_error, result.distance_iter);
    fprintf('Sparse Cholesky solve (kxtrisubst), n = %d\n', result.cholesky_n);
    fprintf('  relative difference from S \\ f: %.1e\n', result.cholesky_error);
  end
end

% min t  s.t.  |x - y| <= t,  |x - c1| <= r1,  |y - c2| <= r2,  written over
% z = (t, u, s1, v1, s2, v2) in three cones of R^4 with u = x - y,
% v1 = x - c1, v2 = y - c2:
%   u - v1 + v2 = c1 - c2,  s1 = r1,  s2 = r2.
% The method alternates the projection onto this affine set with the
% projection onto the cones (kxlorentz), with a scaled dual w:
%   x = affine projection of  z - w - c / rho
%   z = cone projection of  x + w
%   w = w + x - z
function [distance, known, iter] = ball_distance()
  c1 = [0; 0; 0];
  r1 = 1;
  c2 = [3; 4; 12];
  r2 = 2;
  known = norm(c1 - c2) - r1 - r2;

  dims = [4 4 4];
  I3 = eye(3);
  Z31 = zeros(3, 1);
  A = [Z31 I3 Z31 -I3 Z31 I3; 0 zeros(1, 3) 1 zeros(1, 7); zeros(1, 8) 1 zeros(1, 3)];
  b = [c1 - c2; r1; r2];
  c = [1; zeros(11, 1)];
  rho = 1;
  tol = 1e-10;
  R = chol(sparse(A * A'));

  z = zeros(12, 1);
  w = zeros(12, 1);
  for iter = 1:20000
    v = z - w - c / rho;
    x = v - A' * (R \ kxtrisubst(R, A * v - b));
    z_previous = z;
    z = kxlorentz(dims, x + w);
    w = w + x - z;
    if kxfrobenius(x - z) < tol && rho * kxfrobenius(z - z_previous) < tol
      break;
    end
  end
  distance = z(1);
end

% S: the five-point Laplacian of a square grid plus the identity.
function [difference, n] = cholesky_solve()
  m = 30;
  n = m * m;
  e = ones(m, 1);
  T = spdiags([-e 2 * e -e], -1:1, m, m);
  S = kron(speye(m), T) + kron(T, speye(m)) + speye(n);
  f = sin((1:n)');
  R = chol(S);
  x = R \ kxtrisubst(R, f);
  reference = S \ f;
  difference = kxfrobenius(x - reference) / kxfrobenius(reference);
end
