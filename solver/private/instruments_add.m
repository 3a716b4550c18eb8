function instruments = instruments_add(instruments, varargin)
% INSTRUMENTS_ADD  The records of module time (INSTRUMENTS_RECORD) added to
% the solve's.
  for k = 1:numel(varargin)
    if ~isempty(varargin{k})
      instruments.spent = instruments.spent + varargin{k};
    end
  end
end
