function P = reader_sdpa_sparse(file)
% READER_SDPA_SPARSE  Reads an SDPA sparse file into kxsdp's form.
%   SDPA's pair is
%     primal  min c'x        s.t.  sum_i F_i x_i - F_0 psd
%     dual    max F_0 . Y    s.t.  F_i . Y = c_i (i = 1..m),  Y psd
%   kxsdp's x is SDPA's Y: row i of A is F_i, b is SDPA's c, kxsdp's c is
%   -F_0, so kxsdp's pobj is minus SDPA's objective (objective_sign -1).
  text = fileread(file);
  % Braces, parentheses and commas separate numbers as blanks do.
  text(ismember(text, '{}(),')) = ' ';
  [m, sizes, rhs, sizes_line, body_start, body_line] = reader_sdpa_header(file, text);
  entries = reader_sdpa_entries(file, text(body_start:end), body_line, m, sizes);
  [A, c, K] = reader_sdpa_problem(file, sizes_line, entries, m, sizes);
  P = struct('A', A, 'b', rhs, 'c', c, 'K', K, 'objective_sign', -1, 'format', 'sdpa', 'file', file);
end
