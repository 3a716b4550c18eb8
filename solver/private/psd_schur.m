function [M, spent] = psd_schur(blocks, left, right, M)
% PSD_SCHUR  M plus, for every semidefinite block k and the constraints
% i, j that reach it, <A_i, P A_j Q> with P = left{k} and Q = right{k}
% (both symmetric: X and Z^-1, PSD_SCALING's HKM scaling), or Q = P when
% RIGHT is empty (W and W, its Nesterov-Todd one). Each block's part is
% formed by the module kxschur_block from its constraints' entries, each
% constraint the way PSD_SCHUR_PLAN chose: summed over pairs of entries
% (its kernel) or its product formed (the others).
% M is dense, or sparse (its pattern the union of each block's columns
% squared), and comes back in the same form. spent: the time in the module
% (INSTRUMENTS_RECORD).
  sparse_form = issparse(M);
  spent = [];
  triplets = cell(numel(blocks), 3);
  for k = 1:numel(blocks)
    block = blocks(k);
    formed = ones(numel(block.columns), 1);
    formed(block.kernel) = 0;
    started = tic;
    if isempty(right)
      V = kxschur_block(block.entries, left{k}, [], formed);
    else
      V = kxschur_block(block.entries, left{k}, right{k}, formed);
    end
    spent = instruments_sum(spent, instruments_record('kxschur_block', toc(started)));
    if sparse_form
      [i, j] = ndgrid(block.columns);
      triplets(k, :) = {i(:), j(:), V(:)};
    else
      M(block.columns, block.columns) = M(block.columns, block.columns) + V;
    end
  end
  if sparse_form
    M = M + sparse(vertcat(triplets{:, 1}), vertcat(triplets{:, 2}), vertcat(triplets{:, 3}), size(M, 1), size(M, 2));
  end
end
