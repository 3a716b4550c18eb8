function info = sdp_solution_info(problem, s, x, y, z, errors, status)
% SDP_SOLUTION_INFO  The report of a solve: status, the six DIMACS errors
% with the cone violations of x and z measured on the linear and
% second-order parts (the semidefinite blocks are products B*B', psd by
% construction), the objectives and z in the problem's units.
  cones = problem.cones;
  x_true = s.beta * (s.e .* x);
  z_true = s.gamma * (z ./ s.e);
  dimacs = errors.dimacs;
  dimacs(2) = cone_violation(cones, x_true) / (1 + norm(problem.b, 1));
  dimacs(4) = cone_violation(cones, z_true) / (1 + norm(problem.c, 1));
  info = struct('status', status, 'dimacs', dimacs, 'pobj', errors.pobj, 'dobj', errors.dobj, 'z', z_true);
end

% max(0, -(the least eigenvalue)) over the linear and second-order parts:
% -v for a linear entry, norm(u) - t for a cone (t, u).
function violation = cone_violation(cones, v)
  violation = max([0; -v(cones.f + (1:cones.l))]);
  if isempty(cones.q)
    return;
  end
  heads = cones.q_start;
  part = v(cones.q_first:cones.s_first - 1);
  squares = part .^ 2;
  squares(heads - cones.q_first + 1) = 0;
  owner = repelem(1:numel(cones.q), cones.q);
  owner = owner(:);
  tails = sqrt(accumarray(owner, squares));
  violation = max([violation; tails - v(heads)]);
end
