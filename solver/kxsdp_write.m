function kxsdp_write(P, file)
%KXSDP_WRITE  Writes a conic problem to a file that kxsdp_read and other solvers read.
%   kxsdp_write(P, file) writes the problem P, min c'x s.t. A x = b, x in K,
%   to FILE, in the format its ending chooses:
%     .dat-s   SDPA's sparse format (SDPA, CSDP, DSDP), for K.l and K.s only
%     .mat     a MAT-file in SeDuMi's form, saved as -v7 (MATLAB and Octave
%              read it)
%   P is a struct as KXSDP_READ returns it, or any struct with the fields A,
%   b, c and K in kxsdp's form (A m-by-N or N-by-m; K with the fields f, l,
%   q and s, absent, empty or zero for none) and, optionally,
%   objective_sign (+1 or -1).
%
%   SDPA sparse: the inverse of kxsdp_read's mapping. The file's pair is
%     max F0 . Y  s.t.  Fi . Y = c(i), Y psd      min c'y  s.t.  sum(y(i) Fi) - F0 psd
%   with Y = x: Fi is row i of A, F0 is -P.c and the file's c is P.b. The
%   nonnegative variables (K.l) are one diagonal block, first, then the
%   blocks of K.s in order. An SDPA entry (i, j) stands for both (i, j) and
%   (j, i) of a block, so the file holds the mean of the two entries of A
%   (and of c), which changes no product with a symmetric x. The file's
%   objective is -c'x, whatever P.objective_sign: read back, it is -1.
%   Free variables and second-order cones have no place in the format.
%
%   SeDuMi MAT-file: the variables A (m-by-N sparse), b, c and K (the
%   fields that are not none), and objective_sign when it is -1, which
%   kxsdp_read takes back (SeDuMi itself ignores it).
%
%   Read back, kxsdp_read(file) returns P's A, b, c and K (none as [];
%   from an SDPA file each semidefinite block made symmetric as above) and,
%   but for the SDPA sign above, its objective_sign.
%
%   Errors: FILE not a file name or one that cannot be written ("kxsdp_write:
%   cannot write ..."), an unknown ending, P not a struct with A, b, c and
%   K, data that is not real or holds NaN or Inf, sizes of A, b and c that
%   do not match K, a bad field of K, an empty problem; for SDPA, free
%   variables or second-order cones, or an A with no entries (the reader
%   takes such a file for one cut short), e.g.
%     kxsdp_write: p.dat-s: free variables (K.f) and second-order cones
%     (K.q) have no place in an SDPA file; write a MAT-file (.mat) instead.
%   Nothing is written unless P passed every check.
%
%   Example
%     P = kxsdp_read('kxsdp_small.dat-s');
%     kxsdp_write(P, 'small.mat');
%     Q = kxsdp_read('small.mat');        % isequal(Q.A, P.A), Q.objective_sign -1
%
%   See also KXSDP_READ, KXSDP.
  if isa(file, 'string')
    file = char(file);
  end
  if ~ischar(file) || size(file, 1) ~= 1
    error('kxsdp_write:file', 'kxsdp_write: FILE must be a file name.');
  end
  is_sdpa = ~isempty(regexpi(file, '\.dat-s$', 'once'));
  if ~is_sdpa && isempty(regexpi(file, '\.mat$', 'once'))
    error('kxsdp_write:format', ['kxsdp_write: %s: unknown format; expected SDPA sparse (.dat-s) ' ...
                                 'or a SeDuMi MAT-file (.mat).'], file);
  end
  [A, b, c, K, sign] = writer_problem(P);
  if is_sdpa
    writer_sdpa_sparse(file, A, b, c, K);
  else
    writer_sedumi_mat(file, A, b, c, K, sign);
  end
end
