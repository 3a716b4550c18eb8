function cones = cone_layout(K, tuning)
% CONE_LAYOUT  The cone layer's description of K, built once per solve and
% passed to every cone operation. x holds the cones in a fixed order, each
% kind one part of x:
%   linear          K.f free variables, then K.l nonnegative ones
%   second_order    the cones of sizes K.q, one after another
%   semidefinite    the blocks of orders K.s, each its full n-by-n matrix
%                   column by column, projected in groups (CONE_GROUPS)
% parts lists the kinds present, in that order: each with its name, the
% operations of its kind (CONE_LINEAR, CONE_SECOND_ORDER,
% CONE_SEMIDEFINITE), its first and last position in x and the data its
% operations read. The cone operations (CONE_PROJECT, CONE_PROJECT_DUAL,
% CONE_JACOBIAN_APPLY, CONE_NEWTON_MATRIX, CONE_VIOLATION) dispatch over
% parts; a new kind of cone is a new file of operations and a line here.
% Beside parts: the counts and sizes of K (f, l, q, s), the length N of x,
% and every cone's first position and length (starts, lengths; a free or
% nonnegative variable is a cone of its own) for CONE_OWNER.
  cones = K;
  q_first = K.f + K.l + 1;
  s_first = q_first + sum(K.q);
  cones.N = s_first - 1 + sum(K.s .^ 2);
  singles = K.f + K.l;
  cones.lengths = [ones(1, singles), K.q, K.s .^ 2];
  cones.starts = 1 + cumsum(cones.lengths) - cones.lengths;

  kinds = {
    'linear',       @cone_linear,       1,       K.f + K.l
    'second_order', @cone_second_order, q_first, s_first - 1
    'semidefinite', @cone_semidefinite, s_first, cones.N
  };
  parts = struct('kind', {}, 'ops', {}, 'first', {}, 'last', {}, 'data', {});
  for k = 1:size(kinds, 1)
    [kind, operations, first, last] = kinds{k, :};
    if last >= first
      part = struct('kind', kind, 'ops', operations(), 'first', first, 'last', last, 'data', []);
      part.data = part.ops.layout(cones, part, tuning);
      parts(end + 1) = part;
    end
  end
  cones.parts = parts;
end
