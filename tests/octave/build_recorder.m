function build_recorder(plugin_folder, test_folder)
% Builds the test-only recorder plug-in into test_folder, linked against
% the runtime library in plugin_folder (a folder that mdx_compile or an
% installed package filled), so that its handles live in the same table as
% those of the plug-ins under test. Octave only: the recorder is a test
% plug-in, never built for MATLAB.
root = fullfile(fileparts(mfilename('fullpath')), '..', '..');
sources = [{fullfile(root, 'tests', 'octave', 'plugins', 'open_recorder.cpp')}, ...
           sources_in(fullfile(root, 'mex')), sources_in(fullfile(root, 'module'))];
if ~exist(test_folder, 'dir')
  mkdir(test_folder);
end
options = fullfile(test_folder, 'recorder_link.rsp');
handle = fopen(options, 'w');
fprintf(handle, '-rpath="%s"\n--version-script="%s"\n', plugin_folder, fullfile(root, 'mex', 'plugin.map'));
fclose(handle);
previous = getenv('CXXFLAGS');
setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' -std=c++17 -fvisibility=hidden']);
restore = onCleanup(@() setenv('CXXFLAGS', previous));
mex('-DMX_HAS_INTERLEAVED_COMPLEX=1', ['-I' root], '-o', fullfile(test_folder, 'open_recorder.mex'), ...
    sources{:}, ['-L' plugin_folder], '-lmdxrt', ['-Wl,@' options]);
end

function files = sources_in(folder)
listing = dir(fullfile(folder, '*.cpp'));
files = fullfile(folder, {listing.name});
end
