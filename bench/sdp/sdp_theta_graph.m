function adjacency = sdp_theta_graph(kind, varargin)
% SDP_THETA_GRAPH  The 0/1 adjacency matrix of a graph of a family whose
% theta programs (SDP_THETA_PROBLEM) the bench measures at growing orders:
%   sdp_theta_graph('hamming', d, distances)   binary words of length d
%                                    (2^d vertices), adjacent when their
%                                    Hamming distance is one of DISTANCES
%   sdp_theta_graph('johnson', n, k)  the k-subsets of 1..n, adjacent when
%                                    they share k - 1 elements
%   sdp_theta_graph('random', n, p, seed)  each pair an edge with
%                                    probability p, from seed (a generator
%                                    MATLAB and Octave share, THETA_GRAPH's)
% THETA_GRAPH (examples/) draws the random graphs and the Paley graphs.
  switch kind
    case 'hamming'
      [d, distances] = varargin{:};
      words = dec2bin(0:2 ^ d - 1, d) - '0';
      distance = words * (1 - words)' + (1 - words) * words';
      adjacency = double(ismember(distance, distances));
    case 'johnson'
      [n, k] = varargin{:};
      subsets = nchoosek(1:n, k);
      members = zeros(size(subsets, 1), n);
      members(sub2ind(size(members), repmat((1:size(subsets, 1))', 1, k), subsets)) = 1;
      adjacency = double(members * members' == k - 1);
    case 'random'
      adjacency = theta_graph('random', varargin{:});
    otherwise
      error('sdp_theta_graph: unknown graph kind "%s".', kind);
  end
end
