function check_both_hosts(folder)
% Fails when a script of the Octave suite in `folder` uses what MATLAB does
% not run, so that a MATLAB user can run the suite too. A file whose first
% comment says 'Octave only:' and why is left out; Octave-only functions
% with no counterpart may appear only in a file that asks
% exist('OCTAVE_VERSION', 'builtin') first.
rules = {
  '"',                                                     'double-quoted text (single quotes)'
  '#',                                                     'a # comment (%)'
  '!',                                                     '! or != (~ or ~=)'
  '\<(endif|endfor|endwhile|endfunction|endswitch|end_try_catch|unwind_protect\w*|until)\>', 'an Octave-only keyword (end, try/catch)'
  '\+\+|\+=|-=|\*=|/=',                                    'an Octave-only operator'
  '(?<![\w.])(printf|puts|fputs|fdisp|columns|rows|ostrsplit)\s*\(', 'an Octave-only function (fprintf, size(x, 1), strsplit)'
  '\)\(',                                                  'indexing a call''s result'
};
octave_only = '(?<![\w.])(OCTAVE_HOME|OCTAVE_VERSION|fork|pipe|waitpid|graphics_toolkit|available_graphics_toolkits|pkg)\s*\(';
problems = {};
files = dir(fullfile(folder, '*.m'));
for k = 1:numel(files)
  name = files(k).name;
  lines = strsplit(fileread(fullfile(folder, name)), newline, 'CollapseDelimiters', false);
  if any(~cellfun('isempty', regexp(lines(1:min(3, end)), '^%.*Octave only:', 'once')))
    continue;
  end
  guarded = any(~cellfun('isempty', strfind(lines, 'exist(''OCTAVE_VERSION'', ''builtin'')')));
  code = cellfun(@code_of, lines, 'UniformOutput', false);
  first_code = find(~cellfun('isempty', strtrim(code)), 1);
  is_script = isempty(first_code) || isempty(regexp(code{first_code}, '^function\>', 'once'));
  for n = 1:numel(code)
    for r = 1:size(rules, 1)
      if ~isempty(regexp(code{n}, rules{r, 1}, 'once'))
        problems{end + 1} = sprintf('%s:%d: %s', name, n, rules{r, 2}); %#ok<AGROW>
      end
    end
    if is_script && ~isempty(regexp(code{n}, '^function\>', 'once'))
      problems{end + 1} = sprintf('%s:%d: a function in a script (MATLAB wants it last, Octave before its use): make the file a function file', name, n); %#ok<AGROW>
    end
    if ~guarded && ~isempty(regexp(code{n}, octave_only, 'once'))
      problems{end + 1} = sprintf('%s:%d: an Octave-only function outside an exist(''OCTAVE_VERSION'', ''builtin'') branch', name, n); %#ok<AGROW>
    end
  end
end
if ~isempty(problems)
  error('test:bothHosts', 'the Octave suite uses what MATLAB does not run:\n  %s', strjoin(problems, sprintf('\n  ')));
end
end

% A line without its comment and with every single-quoted text emptied.
function code = code_of(line)
code = regexprep(line, '(^|[\s,;=(\[{])''([^'']|'''')*''', '$1''''');
code = regexprep(code, '%.*$', '');
end
