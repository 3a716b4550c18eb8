function clock = sdp_clock(clock, module, seconds)
% SDP_CLOCK  Adds one call of MODULE that took SECONDS to the solve's
% record of time spent in the modules.
  if ~isfield(clock.seconds, module)
    clock.seconds.(module) = 0;
    clock.calls.(module) = 0;
  end
  clock.seconds.(module) = clock.seconds.(module) + seconds;
  clock.calls.(module) = clock.calls.(module) + 1;
end
