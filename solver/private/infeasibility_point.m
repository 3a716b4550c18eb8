function point = infeasibility_point(scaled, x, y)
% INFEASIBILITY_POINT  The iterates x and y and the scaling of b and c they
% are in, the earlier end of the step that INFEASIBILITY_TEST measures.
  point = struct('x', x, 'y', y, 'beta', scaled.beta, 'gamma', scaled.gamma);
end
