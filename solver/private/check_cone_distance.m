function distance = check_cone_distance(K, v, which)
% CHECK_CONE_DISTANCE  For the solver's checks: the distance of v to the cone
% K ('primal') or to its dual cone ('dual', where the free variables must
% be 0), measured from K alone with the host's own eig, apart from the
% solver's cone layer. K has the fields f, l, q and s, each [] or 0 for
% none.
  K = filled(K);
  % Columns whatever the shape of the ranges: v of one entry is a scalar,
  % whose empty ranges are rows.
  outside = reshape(min(v(K.f + (1:K.l)), 0), [], 1);
  if strcmp(which, 'dual')
    outside = [reshape(v(1:K.f), [], 1); outside];
  end
  first = K.f + K.l + 1;
  for n = K.q
    outside(end + 1, 1) = soc_distance(v(first), norm(v(first + 1:first + n - 1)));
    first = first + n;
  end
  for n = K.s
    block = reshape(v(first:first + n * n - 1), n, n);
    outside = [outside; min(eig((block + block') / 2), 0)];
    first = first + n * n;
  end
  distance = norm(outside);
end

function K = filled(K)
  for name = {'f', 'l', 'q', 's'}
    if ~isfield(K, name{1}) || isempty(K.(name{1}))
      K.(name{1}) = 0;
    end
  end
  K.q = K.q(K.q > 0);
  K.s = K.s(K.s > 0);
end

% The distance of (t, u) with norm(u) = radius to {norm(u) <= t}.
function distance = soc_distance(t, radius)
  if radius <= t
    distance = 0;
  elseif radius <= -t
    distance = hypot(t, radius);
  else
    distance = (radius - t) / sqrt(2);
  end
end
