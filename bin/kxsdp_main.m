% The shell command kxsdp's entry in octave-cli (bin/kxsdp runs it): argv()
% holds the plug-ins' folder, then the command's own arguments.
args = argv();
exit(kxsdp_command(args(2:end), args{1}));
