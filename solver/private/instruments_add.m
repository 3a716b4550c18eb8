function instruments = instruments_add(instruments, a, b, c, d)
% INSTRUMENTS_ADD  Up to four records of module time (INSTRUMENTS_RECORD)
% added to the solve's; [] is a record of nothing. The records are named
% arguments rather than varargin: this runs a few times in every iteration,
% and a varargin call costs twice as much in Octave.
  if ~isempty(a)
    instruments.spent = instruments.spent + a;
  end
  if nargin < 3
    return;
  end
  if ~isempty(b)
    instruments.spent = instruments.spent + b;
  end
  if nargin > 3 && ~isempty(c)
    instruments.spent = instruments.spent + c;
  end
  if nargin > 4 && ~isempty(d)
    instruments.spent = instruments.spent + d;
  end
end
