function build_recorder(plugin_folder, test_folder)
% Builds the test-only recorder plug-in into test_folder, linked against
% the runtime library in plugin_folder (a folder that mdx_compile or an
% installed package filled), so that its handles live in the same table as
% those of the plug-ins under test. Octave only: the recorder is a test
% plug-in, never built for MATLAB.
root = fullfile(fileparts(mfilename('fullpath')), '..', '..');
sources = {fullfile(root, 'tests', 'octave', 'plugins', 'open_recorder.cpp')};
for layer = {'module', 'models', 'commands', 'mex'}
  sources = [sources, sources_in(fullfile(root, layer{1}))]; %#ok<AGROW>
end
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
% Each model's lanes.cpp is built for the scalar width; no other file reads
% the define.
mex('-DMX_HAS_INTERLEAVED_COMPLEX=1', '-DMDX_LANE_WIDTH_SCALAR=1', ['-I' root], '-o', fullfile(test_folder, 'open_recorder.mex'), ...
    sources{:}, ['-L' plugin_folder], '-lmdxrt', ['-Wl,@' options]);
end

% The sources of a folder and of its subfolders, but the vector lanes
% (AVX2, AVX-512), which need a compile of their own: without them the
% recorder's generators run their scalar lanes, of their lanes.cpp.
function files = sources_in(folder)
listing = dir(folder);
files = {};
for k = 1:numel(listing)
  entry = listing(k);
  path = fullfile(folder, entry.name);
  if entry.isdir && entry.name(1) ~= '.'
    files = [files, sources_in(path)]; %#ok<AGROW>
  elseif ~entry.isdir && numel(entry.name) > 4 && strcmp(entry.name(end-3:end), '.cpp') ...
         && isempty(regexp(entry.name, '_avx(2|512)\.cpp$', 'once'))
    files{end+1} = path; %#ok<AGROW>
  end
end
end
