function m = sdp_theta_file(file, A)
% SDP_THETA_FILE  Writes the theta program of the graph A in SDPA's sparse
% format and returns its number of constraints m.
%   SDPA's dual form  max F0 . Y  s.t.  Fk . Y = ck,  Y psd  is theta's
%   program with F0 = J, F1 = I (c1 = 1: trace(Y) = 1) and, for every edge
%   ij, the symmetric unit matrix of ij (ck = 0: Y(i,j) = 0). Only the upper
%   triangle of each matrix is listed.
  n = size(A, 1);
  [ei, ej] = find(triu(A, 1));
  m = numel(ei) + 1;
  [fid, message] = fopen(file, 'w');
  if fid < 0
    error('sdp_theta_file: cannot write %s: %s', file, message);
  end
  fprintf(fid, '%d\n1\n%d\n', m, n);
  fprintf(fid, '%d ', [1; zeros(m - 1, 1)]);
  fprintf(fid, '\n');
  [i, j] = find(triu(true(n)));
  fprintf(fid, '0 1 %d %d 1\n', [i j]');
  fprintf(fid, '1 1 %d %d 1\n', [1:n; 1:n]);
  fprintf(fid, '%d 1 %d %d 1\n', [(2:m)' ei ej]');
  fclose(fid);
end
