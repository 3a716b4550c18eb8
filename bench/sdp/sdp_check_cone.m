function violation = sdp_check_cone(v, K, dual)
% SDP_CHECK_CONE  How far the vector V lies outside the cone K (the layout
% of KXSDP_READ: K.f free, K.l nonnegative, K.q second-order, K.s
% semidefinite, full n-by-n blocks column by column), or outside the dual
% cone K* when DUAL: the largest of -lambda_min over the cones (t - ||u||
% for a second-order cone (t, u), the smallest eigenvalue of a block's
% symmetric part, by the host's eig), and in K* also of |v| over the free
% variables, whose dual cone is {0}. 0 inside; for a V that is not
% finite, NaN where it has a NaN, else Inf.
  if ~all(isfinite(v))
    violation = sum(abs(v(~isfinite(v))));
    return;
  end
  free = sum(K.f);
  next = free + sum(K.l) + 1;
  cones = zeros(numel(K.q) + numel(K.s), 1);  % lambda_min of each cone
  k = 0;
  for t = K.q(:)'
    k = k + 1;
    cones(k) = v(next) - norm(v(next + 1:next + t - 1));
    next = next + t;
  end
  for n = K.s(:)'
    k = k + 1;
    block = reshape(v(next:next + n^2 - 1), n, n);
    cones(k) = min(eig((block + block') / 2));
    next = next + n^2;
  end
  violation = max([0; -v(free + 1:free + sum(K.l)); -cones]);
  if dual && free > 0
    violation = max(violation, max(abs(v(1:free))));
  end
end
