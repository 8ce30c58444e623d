function folder = demo_folder()
% The folder of the demos, whichever asks.
folder = fileparts(fileparts(mfilename('fullpath')));
end
