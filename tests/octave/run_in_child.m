function [status, output] = run_in_child(code)
  % Runs the Octave code `code` (without double quotes) in a fresh process
  % of this host, with the plug-ins and these helpers on its path.
  if exist('OCTAVE_VERSION', 'builtin')
    host = [fullfile(OCTAVE_HOME(), 'bin', 'octave-cli') ' --norc --no-history --quiet --no-window-system --eval'];
  else
    host = [fullfile(matlabroot(), 'bin', 'matlab') ' -batch'];
  end
  folders = cellfun(@(name) fileparts(which(name)), {'open_poissgen', 'expect_error'}, 'UniformOutput', false);
  [status, output] = system(sprintf('%s "addpath(''%s''); addpath(''%s''); %s"', host, folders{:}, code));
end
