function mdx_compile(folder)
%MDX_COMPILE Build every plug-in with the host's own mex command.
%   MDX_COMPILE(FOLDER) builds the plug-ins (commands, loaders, analyses)
%   and the runtime library they share into FOLDER, copies their help
%   files (help/) and the toolbox of sweeps and utilities (toolbox/) beside
%   them with the toolkit's VERSION file, and ends with a one-line check
%   that every command loads, which names the version. MDX_COMPILE()
%   builds into build/plugins beside this file.
%
%   MATLAB builds with mex -R2018a (the interleaved complex API) and links
%   the C++ runtime statically on Linux, so that no plug-in needs a newer
%   libstdc++ than MATLAB's own: that needs the compiler's libstdc++.a (RHEL
%   and its kin: the libstdc++-static package), and the build then checks
%   that no plug-in needs the system's libstdc++ or more than GLIBCXX_3.4.28. Octave builds through its own mex, with the
%   same interleaved complex API. The plug-ins find the runtime library
%   beside them: RUNPATH $ORIGIN on Linux, @loader_path on macOS. On
%   Windows mdxrt.dll must stay beside the .mexw64 files and that folder must
%   be on the system PATH before the first call (see the README).
%
%   The sources are taken by folder, and the models from the model table
%   (models/model_table.h) that CMake reads too: runtime/ makes the runtime
%   library; every file of host/, loaders/, batch/ and analysis_plugin/
%   that defines mexFunction is one plug-in named after it, except that a
%   gateway that reads MDX_MODEL (the loader) is built once per model of
%   the table, as open_<model>; every other source of module/,
%   models/common/, models/, models/population/, models/population/lanes/,
%   the models' own folders, commands/, analyses/, mex/, host/, loaders/,
%   batch/ and analysis_plugin/ is linked into each plug-in. A model's
%   lanes.cpp is compiled once per width, each time alone: scalar with
%   MDX_LANE_WIDTH_SCALAR, and for each instruction set (AVX2, AVX-512)
%   with its flags and MDX_LANE_WIDTH_AVX2 or MDX_LANE_WIDTH_AVX512; a
%   source named *_avx2.cpp or *_avx512.cpp is compiled alone with the
%   flags of that set. The sets are built on x86 with GCC or Clang (not
%   MSVC, not MinGW); the other sources of the folder get MDX_AVX2_LANES or
%   MDX_AVX512_LANES, and choose those lanes at run time where the processor
%   has the set. Elsewhere only the scalar lanes are built and run.
%   CMake follows the same rule (cmake/VectorLanes.cmake).
%
%   Example:
%     mdx_compile(fullfile(tempdir, 'spiking_elements'));
%     addpath(fullfile(tempdir, 'spiking_elements'));
%     help mdx_step
%
%   Errors:
%     mdx:compile:badFolder  a folder name that the build cannot use: one
%                            with a character other than letters, digits,
%                            _ . / + - : @ % = (and spaces in MATLAB), since
%                            mex hands it to a shell
%     mdx:compile:build      a compile or link step failed (named)
%     mdx:compile:load       a built command does not load

root = fileparts(mfilename('fullpath'));
if nargin < 1
  folder = fullfile(root, 'build', 'plugins');
end
if isa(folder, 'string') && numel(folder) == 1
  folder = char(folder);
end
if ~ischar(folder) || size(folder, 1) ~= 1
  error('mdx:compile:badFolder', 'bad argument #1 ''folder'' (character vector or string scalar expected, got %s)', ...
        class(folder));
end
host = host_profile(root);
check_folder_name(host, root);
check_folder_name(host, folder);
if ~exist(folder, 'dir')
  mkdir(folder);
end
folder = absolute_folder(folder);

scratch = tempname();
mkdir(scratch);
remove_scratch = onCleanup(@() rmdir(scratch, 's'));
restore_flags = host.use_flags();
if host.static_cxx
  host.static_cxx_option = static_cxx_library_folder(host, scratch);
end

sources = toolkit_sources(root);
build_runtime(host, sources.runtime, folder);
objects = [compile_shared(host, root, sources, scratch), compile_lanes(host, root, sources, scratch)];
link_options = write_link_options(host, root, scratch);
for k = 1:numel(sources.gateways)
  build_plugin(host, sources.gateways(k), objects, link_options, folder);
end
for source = {'help', 'toolbox'}
  copy_help(fullfile(root, source{1}), folder);
end
copyfile(fullfile(root, 'VERSION'), folder, 'f');
clear restore_flags remove_scratch;
if host.static_cxx
  check_cxx_runtime(folder, [{host.runtime_file}, strcat({sources.gateways.name}, ['.' mexext()])]);
end

check_commands_load(folder, {sources.gateways.name});
end

% What differs between the hosts: how mex is called and with which flags.
function host = host_profile(root)
host.is_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
host.include = ['-I' root];
if host.is_octave
  % The release option both selects the API and links in the mark by which
  % Octave passes a plug-in interleaved arrays: without the mark, it passes
  % arrays that such a plug-in cannot read (a range, for one).
  host.api = {'-R2018a'};
  host.use_flags = @() use_octave_flags();
  host.compile_flags = {};
  % The host unloads the library with the last plug-in; it must stay, with
  % the count of handle ids it has given. It exports its C API only.
  host.runtime_flags = {'-Wl,-z,nodelete', '-Wl,-soname,libmdxrt.so', ...
                        ['-Wl,--version-script=' fullfile(root, 'runtime', 'runtime.map')]};
  host.object_pattern = '*.o';
  host.runtime_file = 'libmdxrt.so';
  host.msvc = false;
  host.static_cxx = false;
  host.lane_kinds = lane_kinds(~ispc(), ~isempty(strfind(mkoctfile('-p', 'CXX'), 'clang')));
  return;
end
host.api = {'-R2018a'};
host.use_flags = @() [];
compiler = mex.getCompilerConfigurations('C++', 'Selected');
if isempty(compiler)
  error('mdx:compile:build', 'no C++ compiler is set up for mex: run mex -setup C++ first');
end
host.msvc = ispc() && strncmpi(compiler.ShortName, 'MSVC', 4);
% Neither MSVC nor MinGW, whose 64-bit stack is not aligned for AVX spills.
host.lane_kinds = lane_kinds(~ispc(), ~isempty(regexpi([compiler.ShortName ' ' compiler.Name], 'clang', 'once')));
if host.msvc
  % MATLAB's own /EHs stays: destructors must run when an error unwinds
  % through a C call, which /EHsc would not promise.
  host.compile_flags = {'COMPFLAGS=$COMPFLAGS /std:c++17'};
  host.object_pattern = '*.obj';
else
  host.compile_flags = {'CXXFLAGS=$CXXFLAGS -std=c++17 -fvisibility=hidden -fvisibility-inlines-hidden -ffp-contract=off'};
  host.object_pattern = '*.o';
end
if ispc()
  host.runtime_file = 'mdxrt.dll';
  host.runtime_flags = {'LDEXT=.dll', 'LINKEXPORT=', 'LINKEXPORTVER='};
elseif ismac()
  host.runtime_file = 'libmdxrt.dylib';
  host.runtime_flags = {'LDEXT=.dylib', 'LINKEXPORT=', 'LINKEXPORTVER=', ...
                        'LDFLAGS=$LDFLAGS -Wl,-install_name,@rpath/libmdxrt.dylib'};
else
  host.runtime_file = 'libmdxrt.so';
  % MATLAB loads its own libstdc++, older than the one that builds here.
  host.runtime_flags = {'LDEXT=.so', 'LINKEXPORT=', 'LINKEXPORTVER=', ...
                        ['LDFLAGS=$LDFLAGS -static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL ' ...
                         '-Wl,-z,nodelete -Wl,-soname,libmdxrt.so -Wl,--version-script,"' ...
                         fullfile(root, 'runtime', 'runtime.map') '"']};
end
if ismac()
  % mex makes bundles, which nothing can link against.
  host.runtime_flags{end+1} = 'LDTYPE=-dynamiclib';
end
host.compiler = compiler.Details.CompilerExecutable;
host.static_cxx = isunix() && ~ismac();
end

% The kinds of vector lanes this build makes, by the suffix of their files:
% the flags each file of a kind is compiled with, the define its folder's
% other files get, and the define that tells a model's lanes.cpp it is
% built for that width. Only GCC and Clang on x86 make them.
function kinds = lane_kinds(compiler_fits, is_clang)
kinds = struct('name', {'avx2', 'avx512'}, 'suffix', {'_avx2.cpp', '_avx512.cpp'}, ...
               'flags', {'-mavx2', '-mavx512f -mno-fma'}, ...
               'define', {'-DMDX_AVX2_LANES=1', '-DMDX_AVX512_LANES=1'}, ...
               'width', {'-DMDX_LANE_WIDTH_AVX2=1', '-DMDX_LANE_WIDTH_AVX512=1'});
if is_clang
  % Clang's AVX-512 cannot be had without its FMA; -ffp-contract=off keeps
  % a multiply and an add from fusing all the same.
  kinds(2).flags = '-mavx512f';
end
is_x86 = ~isempty(regexpi(computer(), '^(x86_64|glnxa64|maci64|pcwin64)', 'once'));
if ~(compiler_fits && is_x86)
  kinds = kinds([]);
end
end

% Octave's mex reads the compiler flags from the environment; they are put
% back as they were when the returned object is cleared.
function restore = use_octave_flags()
previous = getenv('CXXFLAGS');
setenv('CXXFLAGS', [mkoctfile('-p', 'CXXFLAGS') ' -std=c++17 -fvisibility=hidden ' ...
                    '-fvisibility-inlines-hidden -ffp-contract=off']);
restore = onCleanup(@() setenv('CXXFLAGS', previous));
end

% Each host's mex hands its arguments to a shell: a name that holds a
% character some shell reads as more than text is refused, never run.
% Octave's quotes every argument in double quotes and then gives it to a
% second shell, so only letters, digits, non-ASCII characters and _ . / + -
% : @ % = pass (no comma either, which would split a -Wl option); MATLAB's
% quotes paths with spaces, and on Windows paths hold \ ( ) too.
function check_folder_name(host, name)
allowed = ['A':'Z', 'a':'z', '0':'9', '_./+-:@%='];
wanted = 'letters, digits and _ . / + - : @ % =';
if ~host.is_octave
  allowed = [allowed, ' '];
  wanted = [wanted, ' and spaces'];
  if ispc()
    allowed = [allowed, '\()'];
    wanted = [wanted, ', \ ( )'];
  end
end
refused = name(~ismember(name, allowed) & double(name) < 128);
if ~isempty(refused)
  error('mdx:compile:badFolder', 'bad folder ''%s'' (a name of %s expected: %s reaches a shell)', ...
        name, wanted, describe_characters(unique(refused)));
end
end

function text = describe_characters(characters)
shown = arrayfun(@(c) sprintf('%c', c), characters, 'UniformOutput', false);
hidden = double(characters) < 32 | double(characters) == 127;
shown(hidden) = arrayfun(@(c) sprintf('character %d', c), double(characters(hidden)), 'UniformOutput', false);
text = strjoin(shown, ' ');
end

function folder = absolute_folder(folder)
here = pwd();
cd(folder);
folder = pwd();
cd(here);
end

% The sources by folder: see the help above. Each gateway is a record of
% its source, the plug-in's name and the model it is built for ('' for none).
function sources = toolkit_sources(root)
sources.runtime = cpp_files(fullfile(root, 'runtime'));
models = table_models(root);
folders = [{'module', fullfile('models', 'common'), 'models', fullfile('models', 'population'), ...
            fullfile('models', 'population', 'lanes')}, fullfile('models', models), ...
           {'commands', 'analyses', 'mex', 'host', 'loaders', 'batch', 'analysis_plugin'}];
candidates = {};
for k = 1:numel(folders)
  candidates = [candidates, cpp_files(fullfile(root, folders{k}))]; %#ok<AGROW>
end
is_gateway = cellfun(@defines_gateway, candidates);
is_lane = ~cellfun(@isempty, regexp(candidates, '(_avx(2|512)|[\\/]lanes)\.cpp$', 'once'));
sources.lanes = candidates(is_lane);
sources.shared = candidates(~is_gateway & ~is_lane);
sources.gateways = struct('source', {}, 'name', {}, 'model', {});
for gateway = candidates(is_gateway)
  [~, name] = fileparts(gateway{1});
  if isempty(strfind(fileread(gateway{1}), 'MDX_MODEL'))
    sources.gateways(end+1) = struct('source', gateway{1}, 'name', name, 'model', '');
    continue;
  end
  for model = models
    sources.gateways(end+1) = struct('source', gateway{1}, 'name', strrep(name, 'model', model{1}), ...
                                     'model', model{1});
  end
end
end

% The names of the X(name) lines of the model table.
function models = table_models(root)
table = fileread(fullfile(root, 'models', 'model_table.h'));
models = regexp(table, '^\s+X\(([a-z0-9_]+)\)', 'tokens', 'lineanchors');
models = cellfun(@(token) token{1}, models, 'UniformOutput', false);
end

function files = cpp_files(folder)
files = files_in(folder, '*.cpp');
end

% The paths of the files of FOLDER that match PATTERN: a cell, empty when
% none does.
function files = files_in(folder, pattern)
listing = dir(fullfile(folder, pattern));
files = cellfun(@(name) fullfile(folder, name), {listing.name}, 'UniformOutput', false);
end

function yes = defines_gateway(file)
yes = ~isempty(regexp(fileread(file), '^\s*void\s+mexFunction\s*\(', 'once', 'lineanchors'));
end

function build_runtime(host, sources, folder)
[~, stem] = fileparts(host.runtime_file);
flags = host.runtime_flags;
if host.static_cxx
  linker = strncmp(flags, 'LDFLAGS=', 8);
  flags(linker) = strcat(flags(linker), {' '}, host.static_cxx_option);
end
if host.msvc
  % The plug-ins link against its import library, kept beside it.
  flags{end+1} = ['LINKFLAGS=$LINKFLAGS /IMPLIB:"' fullfile(folder, 'mdxrt.lib') '"'];
end
run_mex(host, 'the runtime library', [host.api, flags, {host.include, '-DMDX_RUNTIME_BUILD', ...
        '-outdir', folder, '-output', stem}, sources]);
if host.is_octave
  % Octave's mex names every result .mex.
  movefile(fullfile(folder, [stem '.mex']), fullfile(folder, host.runtime_file), 'f');
end
end

% Each source compiled once, into a folder of objects per source folder so
% that files of the same name in two folders do not meet.
function objects = compile_shared(host, root, sources, scratch)
in_folders = cellfun(@fileparts, sources.shared, 'UniformOutput', false);
folders = unique(in_folders);
objects = {};
for k = 1:numel(folders)
  object_folder = fullfile(scratch, strrep(folders{k}(numel(root)+2:end), filesep, '_'));
  objects = [objects, compile_into(host, folders{k}, object_folder, '', ...
                                   [lane_defines(host, root, sources.lanes, folders{k}), sources.shared(strcmp(in_folders, folders{k}))])]; %#ok<AGROW>
end
end

% The lane files, each alone with its kind's flags into a folder of its
% own, so that no other source is built for that instruction set; the
% others of this build's kinds are left out. Each lanes.cpp is built once
% per width, the scalar one included.
function objects = compile_lanes(host, root, sources, scratch)
objects = {};
sourced = sources.lanes(is_lane_source(sources.lanes));
scalar = struct('name', 'scalar', 'suffix', '', 'flags', '', 'width', '-DMDX_LANE_WIDTH_SCALAR=1');
for kind = [scalar, rmfield(host.lane_kinds, 'define')]
  of_kind = sourced;
  if ~isempty(kind.suffix)
    of_kind = [sources.lanes(~cellfun(@isempty, regexp(sources.lanes, [kind.suffix '$'], 'once'))), sourced];
  end
  for k = 1:numel(of_kind)
    defines = lane_defines(host, root, sources.lanes, fileparts(of_kind{k}));
    if is_lane_source(of_kind(k))
      defines{end+1} = kind.width; %#ok<AGROW>
    end
    object_folder = fullfile(scratch, sprintf('lanes_%d_%s', k, kind.name));
    objects = [objects, compile_into(host, of_kind{k}(numel(root)+2:end), object_folder, kind.flags, ...
                                     [defines, of_kind(k)])]; %#ok<AGROW>
  end
end
end

% Which of FILES are a model's lanes.cpp, built once per width.
function yes = is_lane_source(files)
yes = ~cellfun(@isempty, regexp(files, '[\\/]lanes\.cpp$', 'once'));
end

% The MDX_<KIND>_LANES defines of a folder: of each kind whose files it
% holds, and of every kind found for the lane path, which chooses.
function defines = lane_defines(host, root, lanes, folder)
defines = {};
chooses = strcmp(folder, fullfile(root, 'models', 'population', 'lanes'));
for kind = host.lane_kinds
  of_kind = lanes(~cellfun(@isempty, regexp(lanes, [kind.suffix '$'], 'once')) | is_lane_source(lanes));
  if any(strcmp(cellfun(@fileparts, of_kind, 'UniformOutput', false), folder)) || (chooses && ~isempty(of_kind))
    defines{end+1} = kind.define; %#ok<AGROW>
  end
end
end

% Compiles INPUTS (defines and sources) with the extra compiler FLAGS into
% OBJECT_FOLDER and returns the objects made there.
function objects = compile_into(host, what, object_folder, flags, inputs)
mkdir(object_folder);
if host.is_octave
  previous = getenv('CXXFLAGS');
  setenv('CXXFLAGS', strtrim([previous ' ' flags]));
  restore = onCleanup(@() setenv('CXXFLAGS', previous));
  here = pwd();
  cd(object_folder);
  back = onCleanup(@() cd(here));
  run_mex(host, what, [host.api, {'-c', host.include}, inputs]);
  clear back restore;
else
  run_mex(host, what, [host.api, {strtrim([host.compile_flags{1} ' ' flags]), '-c', host.include, ...
          '-outdir', object_folder}, inputs]);
end
objects = files_in(object_folder, host.object_pattern);
end

% The linker options every plug-in gets, in a response file that no shell
% reads: the run path that finds the runtime library beside the plug-in,
% and (in Octave) exports limited to the gateway.
function options = write_link_options(host, root, scratch)
if ~host.is_octave
  if ispc()
    options = {};
  elseif ismac()
    options = {'LDFLAGS=$LDFLAGS -Wl,-rpath,@loader_path'};
  else
    options = {['LDFLAGS=$LDFLAGS -static-libstdc++ -static-libgcc -Wl,-rpath,''$ORIGIN'' ' host.static_cxx_option]};
  end
  return;
end
file = fullfile(scratch, 'plugin_link.rsp');
handle = fopen(file, 'w');
fprintf(handle, '-rpath=$ORIGIN\n-Bsymbolic\n--version-script="%s"\n', fullfile(root, 'mex', 'plugin.map'));
fclose(handle);
options = {['-Wl,@' file]};
end

% A -L option for a folder where -lstdc++ names the static C++ runtime: a
% linker script that gives the archive, found before any folder of the
% host's own, so that an -lstdc++ among the host's libraries (LINKLIBS)
% cannot bring the shared library back.
function option = static_cxx_library_folder(host, scratch)
[status, archive] = system(sprintf('"%s" -print-file-name=libstdc++.a', host.compiler));
archive = strtrim(archive);
if status ~= 0 || ~exist(archive, 'file')
  error('mdx:compile:build', ['%s has no static C++ runtime (libstdc++.a), which the plug-ins carry inside ' ...
        'for MATLAB: install it (RHEL and its kin: the libstdc++-static package)'], host.compiler);
end
folder = fullfile(scratch, 'static_cxx');
mkdir(folder);
handle = fopen(fullfile(folder, 'libstdc++.so'), 'w');
fprintf(handle, 'INPUT("%s")\n', archive);
fclose(handle);
option = ['-L"' folder '"'];
end

% In MATLAB on Linux: no plug-in needs libstdc++ from the system or a
% GLIBCXX version above the ceiling of the libstdc++ that MATLAB loads
% (releases up to R2024a ship GLIBCXX_3.4.28 at most).
function check_cxx_runtime(folder, binaries)
ceiling = [3 4 28];
for k = 1:numel(binaries)
  file = fullfile(folder, binaries{k});
  [status, headers] = system(sprintf('objdump -p ''%s''', file));
  if status ~= 0
    error('mdx:compile:build', 'objdump could not read %s: %s', file, headers);
  end
  if ~isempty(regexp(headers, 'NEEDED\s+libstdc\+\+', 'once'))
    error('mdx:compile:build', '%s needs the system''s libstdc++, which MATLAB''s own would stand in for', file);
  end
  for version = regexp(headers, 'GLIBCXX_([0-9.]+)', 'tokens')
    parts = [sscanf(version{1}{1}, '%d.')', 0, 0, 0];
    difference = parts(1:3) - ceiling;
    first = find(difference, 1);
    if ~isempty(first) && difference(first) > 0
      error('mdx:compile:build', '%s needs GLIBCXX_%s, above the GLIBCXX_%d.%d.%d that MATLAB''s libstdc++ provides', ...
            file, version{1}{1}, ceiling);
    end
  end
end
end

function build_plugin(host, gateway, objects, link_options, folder)
model = {};
if ~isempty(gateway.model)
  model = {['-DMDX_MODEL=' gateway.model]};
end
run_mex(host, gateway.name, [host.api, host.compile_flags, link_options, model, ...
        {host.include, '-outdir', folder, '-output', gateway.name, gateway.source}, objects, ...
        {['-L' folder], '-lmdxrt'}]);
end

% Octave's mex has no -outdir: the output goes where -o says.
function run_mex(host, what, arguments)
if host.is_octave
  arguments = octave_arguments(arguments);
end
try
  mex(arguments{:});
catch failure
  error('mdx:compile:build', 'building %s failed: %s', what, failure.message);
end
end

function arguments = octave_arguments(arguments)
at = find(strcmp(arguments, '-outdir'));
if isempty(at)
  return;
end
output = find(strcmp(arguments, '-output'));
target = fullfile(arguments{at + 1}, arguments{output + 1});
arguments([at, at + 1, output, output + 1]) = [];
arguments = [{'-o', target}, arguments];
end

% The help files and the toolbox, with its private folder, beside the
% plug-ins: both hosts show a plug-in's help from the .m file of the same
% name in its folder, and one addpath brings everything.
function copy_help(source, folder)
listing = dir(source);
for k = 1:numel(listing)
  entry = listing(k);
  if entry.name(1) == '.'
    continue;
  end
  if entry.isdir
    target = fullfile(folder, entry.name);
    if ~exist(target, 'dir')
      mkdir(target);
    end
    copy_help(fullfile(source, entry.name), target);
  elseif numel(entry.name) > 2 && strcmp(entry.name(end-1:end), '.m')
    copyfile(fullfile(source, entry.name), folder, 'f');
  end
end
end

% One run through every command: each loader's handle released, and a
% generator's run through the host commands, which also proves that the
% plug-ins share one runtime library.
function check_commands_load(folder, names)
previous_path = path();
restore_path = onCleanup(@() path(previous_path));
addpath(folder);
if ispc()
  % Windows finds mdxrt.dll on the system PATH only (see the README).
  system_path = getenv('PATH');
  setenv('PATH', [folder ';' system_path]);
  restore_system_path = onCleanup(@() setenv('PATH', system_path));
end
warning_state = warning('off', 'mdx:config:noProperties');
restore_warning = onCleanup(@() warning(warning_state));
try
  for loader = names(strncmp(names, 'open_', 5))
    mdx_release(feval(loader{1}));
  end
  generator = open_poissgen('seed=1');
  mdx_config(generator, 'NoSuchProperty', 0);
  mdx_begin(generator, 10, 1e4);
  mdx_step(generator, zeros(1, 10));
  mdx_finish(generator);
  mdx_release(generator);
  spikesum_batch(-1, 1, [1 1e-3], 1e-4, 1e-2);
catch failure
  error('mdx:compile:load', 'the plug-ins in %s do not load: %s', folder, failure.message);
end
fprintf('mdx_compile: spiking_elements %s, %d plug-ins built in %s; every command loads.\n', mdx_version(), ...
        numel(names), folder);
if ispc()
  fprintf('Before the first call in a session: setenv(''PATH'', [''%s;'' getenv(''PATH'')]);\n', folder);
end
end
