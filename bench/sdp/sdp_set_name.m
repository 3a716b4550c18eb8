function name = sdp_set_name(kind)
% SDP_SET_NAME  How bench_sdp's tables name the set of instances KIND
% ('sdplib', 'dimacs' or 'paley', SDP_INSTANCES).
  names = struct('sdplib', 'SDPLIB', 'dimacs', 'DIMACS', 'paley', 'Paley');
  name = names.(kind);
end
