function status = sdp_swap_infeasible(status)
% SDP_SWAP_INFEASIBLE  STATUS with primal and dual infeasibility traded, for
% a problem whose primal is the other convention's dual.
  switch status
    case 'primal_infeasible'
      status = 'dual_infeasible';
    case 'dual_infeasible'
      status = 'primal_infeasible';
  end
end
