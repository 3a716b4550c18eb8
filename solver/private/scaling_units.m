function v = scaling_units(scaled, kind, v, towards)
% SCALING_UNITS  A vector of KIND moved between the problem's units and the
% scaled ones of SCALING_MAKE, TOWARDS 'problem' or 'scaled':
%   'x'      x = beta e .* x_s                  (the primal iterate)
%   'y'      y = gamma d .* y_s                 (the dual iterate)
%   'z'      z = gamma z_s ./ e                 (the dual slack, and any
%                                               vector in c's units)
%   'x_ray', 'y_ray'   x = e .* x_s, y = d .* y_s   (infeasibility
%            certificates, which are rays: the scales of b and c do not
%            matter to them, those of the rows and cones do)
% The one place where units change, beside the errors' norms
% (ERRORS_DIMACS), which it would cost a vector to route through here.
  switch [kind ':' towards]
    case 'x:problem'
      v = scaled.beta * (scaled.e .* v);
    case 'x:scaled'
      v = (v ./ scaled.e) / scaled.beta;
    case 'y:problem'
      v = scaled.gamma * (scaled.d .* v);
    case 'y:scaled'
      v = (v ./ scaled.d) / scaled.gamma;
    case 'z:problem'
      v = scaled.gamma * (v ./ scaled.e);
    case 'z:scaled'
      v = (scaled.e .* v) / scaled.gamma;
    case 'x_ray:problem'
      v = scaled.e .* v;
    case 'x_ray:scaled'
      v = v ./ scaled.e;
    case 'y_ray:problem'
      v = scaled.d .* v;
    case 'y_ray:scaled'
      v = v ./ scaled.d;
    otherwise
      error('kxsdp:internal', 'kxsdp: no units for %s towards %s.', kind, towards);
  end
end
