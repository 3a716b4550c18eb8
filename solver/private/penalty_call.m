function varargout = penalty_call(rule, varargin)
% PENALTY_CALL  The rule's module called with the given arguments, its
% outputs, and last the record of its time (INSTRUMENTS_RECORD).
  started = tic;
  [varargout{1:nargout - 1}] = rule.call(varargin{:});
  varargout{nargout} = instruments_record(rule.module, toc(started));
end
