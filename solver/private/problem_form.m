function problem = problem_form(A, b, c, K, tuning)
% PROBLEM_FORM  kxsdp's data checked against K and put in one form
% (PROBLEM_DATA): A m-by-N sparse (and its transpose At), b m-by-1 and c
% N-by-1 dense, K with the fields f, l, q, s, and the cone layer
% (CONE_LAYOUT).
% Semidefinite blocks of c and of every row of A are replaced by their
% symmetric parts, which changes no inner product with a symmetric x.
  [A, b, c, K] = problem_data(A, b, c, K, 'kxsdp');
  cones = cone_layout(K, tuning);
  [m, N] = size(A);
  At = A';
  [At, c] = symmetric_blocks(At, c, cones);
  problem = struct('A', At', 'At', At, 'b', b, 'c', c, 'K', K, 'cones', cones, 'm', m, 'N', N);
end
% Each entry of a semidefinite block, in c and in every row of A (the rows
% of At), replaced by its mean with the transposed entry: a symmetric X
% sees only the symmetric part of the data, so data written with one
% triangle or unsymmetric means the same problem.
function [At, c] = symmetric_blocks(At, c, cones)
  if isempty(cones.s)
    return;
  end
  [rows, cols, values] = find(At);
  [rows, cols, values] = deal(rows(:), cols(:), values(:));
  At = (At + sparse(psd_transposed(cones, rows), cols, values, size(At, 1), size(At, 2))) / 2;
  [rows, ~, values] = find(c);
  [rows, values] = deal(rows(:), values(:));
  c = (c + full(sparse(psd_transposed(cones, rows), 1, values, numel(c), 1))) / 2;
end
