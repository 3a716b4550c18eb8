function file = sdp_problem_file(work, instance, form)
% SDP_PROBLEM_FILE  The file of INSTANCE (SDP_INSTANCES) that a solver reads:
% FORM 'sdpa' for the SDPA sparse file, 'native' for the instance's own file.
% The SDPA form of a DIMACS file and the Paley graphs' programs are written
% into the folder WORK on first use.
  file = instance.file;
  switch instance.kind
    case 'dimacs'
      if strcmp(form, 'sdpa')
        file = fullfile(work, [instance.name '.dat-s']);
        if ~exist(file, 'file')
          kxsdp_write(kxsdp_read(instance.file), file);
        end
      end
    case 'paley'
      file = fullfile(work, [instance.name '.dat-s']);
      if ~exist(file, 'file')
        sdp_theta_file(file, theta_graph('paley', instance.file));
      end
  end
end
