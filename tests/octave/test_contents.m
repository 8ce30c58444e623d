% Contents.m beside the plug-ins lists every command of that folder, each
% with the first line of its own help, and nothing else; help of the folder
% shows it.
function test_contents()
folder = fileparts(which('mdx_step'));
contents = fullfile(folder, 'Contents.m');
if exist(contents, 'file') ~= 2
  error('test:contents', 'no Contents.m in %s', folder);
end
entries = regexp(fileread(contents), '^%   (\w+) +- (.*?)\s*$', 'tokens', 'lineanchors');
listed = cellfun(@(entry) entry{1}, entries, 'UniformOutput', false);
summaries = cellfun(@(entry) entry{2}, entries, 'UniformOutput', false);

commands = folder_commands(folder);
for name = setdiff(commands, listed)
  error('test:contents', 'help/Contents.m does not list %s: add "%%   %s - %s"', name{1}, name{1}, ...
        summary_of(folder, name{1}));
end
for name = setdiff(listed, commands)
  error('test:contents', 'help/Contents.m lists %s, which is not a command of %s', name{1}, folder);
end
for k = 1:numel(listed)
  expect_equal(summaries{k}, summary_of(folder, listed{k}), ['the summary of ' listed{k} ' in Contents.m']);
end

shown = evalc(sprintf('help(''%s'')', folder));
for name = listed
  if isempty(strfind(shown, name{1}))
    error('test:contents', 'help of %s does not show %s', folder, name{1});
  end
end
end

% The plug-ins and the functions of the folder, by name.
function names = folder_commands(folder)
files = [dir(fullfile(folder, ['*.' mexext()])); dir(fullfile(folder, '*.m'))];
names = {};
for k = 1:numel(files)
  [~, name] = fileparts(files(k).name);
  if ~strcmp(name, 'Contents')
    names{end + 1} = name; %#ok<AGROW>
  end
end
names = unique(names);
end

% The first line of a command's help, without its name.
function summary = summary_of(folder, name)
first = regexp(fileread(fullfile(folder, [name '.m'])), '^%\s*(\w+)\s+(.*?)\s*$', 'tokens', 'once', 'lineanchors');
if isempty(first) || ~strcmpi(first{1}, name)
  error('test:contents', '%s.m has no first help line %%%s  <summary>', name, upper(name));
end
summary = first{2};
end
