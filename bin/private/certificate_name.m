function name = certificate_name(status)
% CERTIFICATE_NAME  'y' or 'x', the one of kxsdp's answers that certifies the
% infeasibility STATUS names; '' when the status names none.
  name = '';
  if strcmp(status, 'primal_infeasible')
    name = 'y';
  elseif strcmp(status, 'dual_infeasible')
    name = 'x';
  end
end
