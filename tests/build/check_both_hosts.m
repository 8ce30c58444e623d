function check_both_hosts(varargin)
% Fails when a file of the given folders (their .m files) or a given .m file
% uses what MATLAB does not run or cannot parse, so that MATLAB users can
% run the toolbox, the help, the demos and the Octave suite too. A file
% whose first comment says 'Octave only:' and why is left out; Octave-only
% functions with no counterpart may appear only in a file that asks
% exist('OCTAVE_VERSION', 'builtin') first, and Octave's internal functions
% (names that start with _, which MATLAB's grammar refuses) only as text,
% through feval, or in an Octave-only file.
rules = {
  '"',                                                     'double-quoted text (single quotes)'
  '#',                                                     'a # comment (%)'
  '!',                                                     '! or != (~ or ~=)'
  '\<(endif|endfor|endwhile|endfunction|endswitch|end_try_catch|unwind_protect\w*|until)\>', 'an Octave-only keyword (end, try/catch)'
  '\+\+|\+=|-=|\*=|/=',                                    'an Octave-only operator'
  '(?<!\w)_\w',                                            'a name that starts with _ (feval(''name'', ...) or an Octave-only file)'
  '\)\(',                                                  'indexing a call''s result'
};
octave_only_functions = '(?<![\w.])(printf|puts|fputs|fdisp|columns|rows|ostrsplit)\s*\(';
octave_only = '(?<![\w.])(OCTAVE_HOME|OCTAVE_VERSION|fork|pipe|waitpid|graphics_toolkit|available_graphics_toolkits|pkg)\s*\(';
problems = {};
for given = varargin
  for file = m_files(given{1})
    problems = [problems, problems_of(file{1}, rules, octave_only_functions, octave_only)]; %#ok<AGROW>
  end
end
if ~isempty(problems)
  error('test:bothHosts', 'these files use what MATLAB does not run:\n  %s', strjoin(problems, sprintf('\n  ')));
end
end

function files = m_files(given)
if isfolder(given)
  listing = dir(fullfile(given, '*.m'));
  files = cellfun(@(name) fullfile(given, name), {listing.name}, 'UniformOutput', false);
else
  files = {given};
end
end

function problems = problems_of(file, rules, octave_only_functions, octave_only)
problems = {};
[~, stem, extension] = fileparts(file);
name = [stem extension];
lines = strsplit(fileread(file), newline, 'CollapseDelimiters', false);
if any(~cellfun('isempty', regexp(lines(1:min(3, end)), '^%.*Octave only:', 'once')))
  return;
end
guarded = any(~cellfun('isempty', strfind(lines, 'exist(''OCTAVE_VERSION'', ''builtin'')')));
code = cellfun(@code_of, lines, 'UniformOutput', false);
variables = variables_of(code);
first_code = find(~cellfun('isempty', strtrim(code)), 1);
is_script = isempty(first_code) || isempty(regexp(code{first_code}, '^function\>', 'once'));
for n = 1:numel(code)
  for r = 1:size(rules, 1)
    if ~isempty(regexp(code{n}, rules{r, 1}, 'once'))
      problems{end + 1} = sprintf('%s:%d: %s', name, n, rules{r, 2}); %#ok<AGROW>
    end
  end
  called = regexp(code{n}, octave_only_functions, 'tokens');
  if any(~ismember(cellfun(@(token) token{1}, called, 'UniformOutput', false), variables))
    problems{end + 1} = sprintf('%s:%d: an Octave-only function (fprintf, size(x, 1), strsplit)', name, n); %#ok<AGROW>
  end
  if is_script && ~isempty(regexp(code{n}, '^function\>', 'once'))
    problems{end + 1} = sprintf('%s:%d: a function in a script (MATLAB wants it last, Octave before its use): make the file a function file', name, n); %#ok<AGROW>
  end
  if ~guarded && ~isempty(regexp(code{n}, octave_only, 'once'))
    problems{end + 1} = sprintf('%s:%d: an Octave-only function outside an exist(''OCTAVE_VERSION'', ''builtin'') branch', name, n); %#ok<AGROW>
  end
end
end

% The names the file uses as variables: arguments of its functions and
% names it assigns to.
function names = variables_of(code)
text = strjoin(code, newline);
arguments_of = regexp(text, '^\s*function\s[^(\n]*\(([^)\n]*)\)', 'tokens', 'lineanchors');
assigned = regexp(text, '(?<![\w.])([A-Za-z]\w*)\s*=(?!=)', 'tokens');
names = [cellfun(@(token) token{1}, assigned, 'UniformOutput', false), ...
         regexp(strjoin(cellfun(@(token) token{1}, arguments_of, 'UniformOutput', false), ','), '\w+', 'match')];
end

% A line without its comment and with every single-quoted text emptied.
function code = code_of(line)
code = regexprep(line, '(^|[\s,;=(\[{])''([^'']|'''')*''', '$1''''');
code = regexprep(code, '%.*$', '');
end
