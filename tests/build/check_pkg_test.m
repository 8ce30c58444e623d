function check_pkg_test(package_list, scratch, help_folder)
% pkg test of the installed package runs the tests of its files and none
% fails; its index gives the commands of Contents.m; every command's help
% file carries tests of its own; every demo runs.
pkg('local_list', package_list);
here = pwd();
cd(scratch);
back = onCleanup(@() cd(here));
output = evalc('pkg(''test'', ''spiking_elements'')');
fprintf('%s', output);
failures = regexp(output, '^\s*FAIL\s+(\d+)\s*$', 'tokens', 'lineanchors');
if any(cellfun(@(token) str2double(token{1}), failures) > 0)
  error('test:pkg_test', 'pkg test spiking_elements failed');
end
passed = regexp(output, '^\s*PASS\s+(\d+)\s*$', 'tokens', 'once', 'lineanchors');
if isempty(passed) || str2double(passed{1}) == 0
  error('test:pkg_test', 'pkg test spiking_elements ran no test');
end

pkg('load', 'spiking_elements');
% The package's index gives the commands of Contents.m, by category.
described = pkg('describe', 'spiking_elements');
provided = cellfun(@(group) group.functions, described{1}.provides, 'UniformOutput', false);
provided = sort([provided{:}]);
listed = regexp(fileread(fullfile(help_folder, 'Contents.m')), '^%   (\w+) +- ', 'tokens', 'lineanchors');
listed = sort(cellfun(@(token) token{1}, listed, 'UniformOutput', false));
if ~isequal(provided, listed)
  error('test:pkg_test', 'the package provides %s, but Contents.m lists %s', strjoin(provided, ' '), strjoin(listed, ' '));
end

help_files = dir(fullfile(help_folder, '*.m'));
for k = 1:numel(help_files)
  [~, name] = fileparts(help_files(k).name);
  if ~strcmp(name, 'Contents') && isempty(strfind(output, [filesep name '.m ']))
    error('test:pkg_test', 'pkg test ran no test of %s: its help file has none', name);
  end
end

set(0, 'defaultfigurevisible', 'off');
installed = pkg('list', 'spiking_elements');
files = dir(fullfile(installed{1}.archprefix, '*', '*.m'));
for k = 1:numel(files)
  if ~isempty(strfind(fileread(fullfile(files(k).folder, files(k).name)), '%!demo'))
    [~, name] = fileparts(files(k).name);
    [code, at] = example(name);
    for n = 1:numel(at) - 1
      run_demo(name, code(at(n):at(n + 1) - 1));
    end
  end
end
end

% demo itself reports a failing demo and goes on.
function run_demo(name__, code__)
try
  evalc(code__);
catch failure
  error('test:pkg_test', 'the demo of %s failed: %s', name__, failure.message);
end
close all;
end
