function P = kxsdp_read(file)
%KXSDP_READ  Reads a conic problem from a file into kxsdp's form.
%   P = kxsdp_read(file) reads the problem in FILE, chosen by its ending:
%     .dat-s, .dat     SDPA's sparse format (the SDPLIB problems)
%     .mat, .mat.gz    a MAT-file in SeDuMi's form, plain or gzip-compressed
%                      (the DIMACS problems)
%   and returns it as kxsdp solves it, min c'x s.t. A x = b, x in K:
%     P.A               m-by-N sparse double
%     P.b               m-by-1 dense double
%     P.c               N-by-1 dense double
%     P.K               struct with the fields f, l, q, s ([] when none; q
%                       and s as rows); a MAT-file's other nonempty K fields
%                       (K.r, for one) are kept for kxsdp to judge
%     P.objective_sign  +1 or -1: the file's own objective value is
%                       objective_sign * c'x
%     P.format          'sdpa' or 'sedumi'
%     P.file            FILE as given
%   kxsdp(P, opts) solves it and reports info.objective in the file's sign.
%
%   SDPA sparse: comment lines (starting with " or *), then m, the number
%   of blocks, the block sizes (negative: a diagonal block of that many
%   entries), the m values of c, each on its own line (braces, parentheses
%   and commas separate numbers as blanks do), then the entry lines
%   "matno blkno i j value": matrix matno (0 for F0) has value at (i, j)
%   and (j, i) of block blkno. The file's pair is
%     max F0 . Y  s.t.  Fi . Y = c(i), Y psd      min c'y  s.t.  sum(y(i) Fi) - F0 psd
%   and P holds the first with x = Y: row i of A is Fi, b = c, P.c = -F0,
%   so objective_sign is -1 (SDPLIB's optimal values are the file's).
%   In x the diagonal blocks come first, as K.l, then the other blocks, as
%   K.s, each group in file order; a block of order n is its full n-by-n
%   matrix, column by column. A repeated entry of a matrix replaces the
%   earlier one, as in SDPA ((i, j) and (j, i) are the same entry).
%
%   SeDuMi: the variables A (m-by-N or N-by-m) or At (N-by-m), b, c and K;
%   objective_sign is +1, or the variable objective_sign where KXSDP_WRITE
%   saved one (a problem first read from an SDPA file).
%
%   Errors: a file that cannot be opened ("kxsdp_read: cannot open ..."),
%   an unknown ending, and a malformed file: a bad header line, a block,
%   matrix number or index out of range, an entry off the diagonal of a
%   diagonal block, a token that is not a finite decimal number (SDPA's
%   reader takes no Fortran exponent such as 1.0D0), a wrong count of
%   numbers on a line, no entry of any constraint matrix (a file cut
%   short), a missing variable in a MAT-file. Sizes are checked before
%   anything of their size is allocated: the blocks may have as many rows
%   in all (a diagonal block one per entry) as the file has bytes, or 4096
%   in a smaller file, as rows that no entry touches add nothing; and c, b
%   and A must fit in the memory available. Each message names the file
%   and, in a text file, the line (of the block sizes, for a size), and
%   shows what it quotes from the file escaped and cut short, e.g.
%     kxsdp_read: file.dat-s line 7: block 3 out of range 1..2.
%   Nothing is returned unless the whole file was read.
%
%   Example
%     P = kxsdp_read('kxsdp_small.dat-s');
%     [x, y, info] = kxsdp(P);
%     info.objective                      % 16/3 + sqrt(2), SDPA's value
%
%   See also KXSDP, KXSDP_WRITE.
  if isa(file, 'string')
    file = char(file);
  end
  if ~ischar(file) || size(file, 1) ~= 1
    error('kxsdp_read:file', 'kxsdp_read: FILE must be a file name.');
  end
  if exist(file, 'dir') == 7
    reason = 'it is a folder';
  else
    [fid, reason] = fopen(file, 'r');
    if fid >= 0
      fclose(fid);
      reason = '';
    end
  end
  if ~isempty(reason)
    error('kxsdp_read:open', 'kxsdp_read: cannot open %s: %s.', file, reason);
  end
  if ~isempty(regexpi(file, '\.dat(-s)?$', 'once'))
    P = reader_sdpa_sparse(file);
  elseif ~isempty(regexpi(file, '\.mat(\.gz)?$', 'once'))
    P = reader_sedumi_mat(file);
  else
    error('kxsdp_read:format', ['kxsdp_read: %s: unknown format; expected SDPA sparse (.dat-s, .dat) ' ...
                                'or a SeDuMi MAT-file (.mat, .mat.gz).'], file);
  end
end
