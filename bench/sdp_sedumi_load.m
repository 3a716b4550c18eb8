function P = sdp_sedumi_load(file)
% SDP_SEDUMI_LOAD  The problem min c'x s.t. A x = b, x in K of a SeDuMi .mat
% file (gzip-compressed or not; Octave's load reads both): A m-by-N sparse
% (from A or At, whichever the file holds), b and c columns, and K with the
% fields f, l, q, s as rows (0 or [] when none) and r when the file has it.
  data = load(file);
  if isfield(data, 'At')
    A = data.At';
  else
    A = data.A;
  end
  P.b = full(double(data.b(:)));
  if size(A, 1) ~= numel(P.b)
    A = A';
  end
  P.A = sparse(double(A));
  P.c = full(double(data.c(:)));
  P.K = struct('f', 0, 'l', 0, 'q', [], 's', []);
  for name = fieldnames(data.K)'
    P.K.(name{1}) = double(data.K.(name{1})(:)');
  end
end
