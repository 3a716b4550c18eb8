function writer_sedumi_mat(file, A, b, c, K, sign)
% WRITER_SEDUMI_MAT  Writes min c'x s.t. A x = b, x in K to FILE as a
% MAT-file in SeDuMi's form: the variables A, b, c and K (its fields that
% are not none), saved as -v7, which MATLAB and Octave both read. A sign
% other than +1 is saved as the variable objective_sign, which
% reader_sedumi_mat takes back, so a problem read from an SDPA file keeps
% reporting SDPA's objective.
  problem = struct('A', A, 'b', b, 'c', c, 'K', struct());
  names = fieldnames(K);
  for k = 1:numel(names)
    if any(K.(names{k}))
      problem.K.(names{k}) = K.(names{k});
    end
  end
  if sign ~= 1
    problem.objective_sign = sign;
  end
  try
    save(reader_mat_path(file), '-struct', 'problem', '-v7');
  catch err
    error('kxsdp_write:open', 'kxsdp_write: cannot write %s: %s', file, err.message);
  end
end
