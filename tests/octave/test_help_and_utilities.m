% The help beside every plug-in, its examples, and the utilities written in
% Octave's language.
function test_help_and_utilities()
commands = [table_loaders(), {'mdx_config', 'mdx_begin', 'mdx_step', 'mdx_finish', 'mdx_release', ...
                               'spikesum_batch'}];

% Each help file sits beside its plug-in without hiding it, and `help`
% shows the usage, an example and the errors.
for k = 1:numel(commands)
  check_help(commands{k}, true);
end
utilities = {'split_trains', 'train_psth', 'join_frames', 'train_rate', 'vector_strength', ...
             'period_histogram', 'isi_histogram', 'isi_cv', 'fano_factor', 'rate_level', ...
             'mdx_sweep', 'sweep_seed', 'mdx_version'};
for name = utilities
  check_help(name{1}, false);
end

% The examples of the help files run as written.
set(0, 'defaultfigurevisible', 'off');
for name = [commands utilities]
  run_example(fullfile(fileparts(which(name{1})), [name{1} '.m']));
end
close all;

% split_trains: a table of lists and the trains they hold.
split_cases = {
  'no list',                   [],                              cell(1, 0)
  'one empty train',           -1,                              {zeros(0, 1)}
  'trains and an empty one',   [1e-3 5e-3 -1 -1 3.5e-3 -1],     {[1e-3; 5e-3], zeros(0, 1), 3.5e-3}
  'a column',                  [0.1; -1; 0.2; -1],              {0.1, 0.2}
  'a matrix, column-major',    [0.1 0.2; -1 -1],                {0.1, 0.2}
  'any negative ends a train', [0.1 -2 0.3 -0.5 -Inf],          {0.1, 0.3, zeros(0, 1)}
  'a spike at 0',              [0 -1],                          {0}
};
for k = 1:size(split_cases, 1)
  expect_equal(split_trains(split_cases{k, 2}), split_cases{k, 3}, ['split_trains: ' split_cases{k, 1}]);
end
split_refusals = {
  @() split_trains(),                      'mdx:split_trains:usage'
  @() split_trains('0.1 -1'),              'mdx:split_trains:badArgument'
  @() split_trains(single([0.1 -1])),      'mdx:split_trains:badArgument'
  @() split_trains([0.1i -1]),             'mdx:split_trains:badArgument'
  @() split_trains(sparse([0.1 -1])),      'mdx:split_trains:badArgument'
  @() split_trains({0.1, -1}),             'mdx:split_trains:badArgument'
  @() split_trains([0.1 NaN -1]),          'mdx:split_trains:badArgument'
  @() split_trains([0.1 Inf -1]),          'mdx:split_trains:badArgument'
  @() split_trains([0.1 -1 0.2]),          'mdx:split_trains:badArgument'
};
for k = 1:size(split_refusals, 1)
  expect_error(split_refusals{k, 1}, split_refusals{k, 2});
end

% train_psth: a table of trains, bins and the counts, rates and centres
% they give.
psth_cases = {
  'edges go to the upper bin',   {[0 0.25 0.5 0.74]},        0.25, 1,     [1; 1; 2; 0],  [4; 4; 8; 0],   [0.125; 0.375; 0.625; 0.875]
  'outside [0, duration)',       {[-0.1 0.1 1 1.5]},         0.5,  1,     [1; 0],        [2; 0],         [0.25; 0.75]
  'rate per train',              {0.1, 0.2, zeros(0, 1)},    0.5,  1,     [2; 0],        [4/3; 0],       [0.25; 0.75]
  'a shorter last bin',          {[0.1 1.1 1.2]},            0.5,  1.25,  [1; 0; 2],     [2; 0; 8],      [0.25; 0.75; 1.125]
  'rows and [] as trains',       {[0.1 0.6], []},            0.5,  1,     [1; 1],        [1; 1],         [0.25; 0.75]
  'a spike-time list',           [0.1 -1 0.6 0.7 -1],        0.5,  1,     [1; 2],        [1; 2],         [0.25; 0.75]
  'decimal edges as written',    {[0.3 1.7]},                0.1,  1.8,   [0; 0; 0; 1; zeros(13, 1); 1], ...
                                 [0; 0; 0; 10; zeros(13, 1); 10], (0.05:0.1:1.75)'
  'a duration of whole bins',    {0.065},                    0.01, 0.07,  [zeros(6, 1); 1], [zeros(6, 1); 100], (0.005:0.01:0.065)'
  'just below a decimal edge',   {0.3 - 1e-11},              0.1,  0.5,   [0; 0; 1; 0; 0], [0; 0; 10; 0; 0], (0.05:0.1:0.45)'
  'just below a whole edge',     {[2 - 1e-10, 2]},           1,    3,     [0; 1; 1],     [0; 1; 1],      [0.5; 1.5; 2.5]
  'a duration just past an edge', {0.25},                    0.1,  0.3 + 1e-6, [0; 0; 1; 0], [0; 0; 10; 0], [0.05; 0.15; 0.25; 0.3 + 0.5e-6]
};
for k = 1:size(psth_cases, 1)
  [rate, centres, counts] = train_psth(psth_cases{k, 2:4});
  what = ['train_psth: ' psth_cases{k, 1}];
  expect_equal(counts, psth_cases{k, 5}, [what ', counts']);
  if max(abs(rate - psth_cases{k, 6})) > 1e-9 || max(abs(centres - psth_cases{k, 7})) > 1e-12 ...
      || ~isequal(size(rate), size(psth_cases{k, 6})) || ~isequal(size(centres), size(psth_cases{k, 7}))
    error('test:psth', '%s: rate %s, centres %s', what, mat2str(rate'), mat2str(centres'));
  end
end
psth_refusals = {
  @() train_psth({0.1}, 0.5),              'mdx:train_psth:usage'
  @() train_psth('abc', 0.5, 1),           'mdx:train_psth:badArgument'
  @() train_psth({}, 0.5, 1),              'mdx:train_psth:badArgument'
  @() train_psth({'a'}, 0.5, 1),           'mdx:train_psth:badArgument'
  @() train_psth({[1 2; 3 4]}, 0.5, 1),    'mdx:train_psth:badArgument'
  @() train_psth({single(0.1)}, 0.5, 1),   'mdx:train_psth:badArgument'
  @() train_psth({0.1}, 0, 1),             'mdx:train_psth:badArgument'
  @() train_psth({0.1}, -0.5, 1),          'mdx:train_psth:badArgument'
  @() train_psth({0.1}, NaN, 1),           'mdx:train_psth:badArgument'
  @() train_psth({0.1}, [0.5 1], 1),       'mdx:train_psth:badArgument'
  @() train_psth({0.1}, 0.5, Inf),         'mdx:train_psth:badArgument'
  @() train_psth({0.1}, 0.5, '1'),         'mdx:train_psth:badArgument'
  @() train_psth([0.1 -1 0.2], 0.5, 1),    'mdx:train_psth:badArgument'
  @() train_psth([0.1 NaN -1], 0.5, 1),    'mdx:train_psth:badArgument'
  @() train_psth({[0.1 NaN]}, 0.5, 1),     'mdx:train_psth:badArgument'
  @() train_psth({1}, 1e-12, 1),           'mdx:train_psth:tooManyBins'
};
for k = 1:size(psth_refusals, 1)
  expect_error(psth_refusals{k, 1}, psth_refusals{k, 2});
end

% Both utilities on a generator's own output: every spike lands in a train
% and in a bin.
g = open_refgen('seed=5');
mdx_config(g, 'Repetition', 7);
mdx_begin(g, 1000, 1e5);
out = mdx_step(g, 300 * ones(1, 1000));
mdx_release(g);
trains = split_trains(out);
expect_equal(size(trains), [1 7], 'one train per repetition');
expect_equal(numel(vertcat(trains{:})), numel(out) - 7, 'every spike in a train');
[rate, ~, counts] = train_psth(out, 1e-3, 0.01);
expect_equal(sum(counts), numel(out) - 7, 'every spike in a bin');
if abs(mean(rate) - (numel(out) - 7) / (7 * 0.01)) > 1e-9
  error('test:psth', 'the mean PSTH rate is not the trains'' mean rate');
end
end

% The help of `name` beside its plug-in (or utility), and what it shows.
function check_help(name, must_run_plugin)
  if must_run_plugin && exist(name) ~= 3
    error('test:help', '%s: the plug-in is hidden (exist gives %d)', name, exist(name));
  end
  plugin_folder = fileparts(which(name));
  if exist(fullfile(plugin_folder, [name '.m']), 'file') ~= 2
    error('test:help', '%s: no help file beside it in %s', name, plugin_folder);
  end
  text = evalc(sprintf('help %s', name));
  for part = {[upper(name) '('], 'Example', 'Errors', ['mdx:' strrep(name, 'mdx_', '') ':']}
    if isempty(strfind(text, part{1}))
      error('test:help', 'help %s does not show "%s"', name, part{1});
    end
  end
end

function code = example_of(file)
  % The lines from "Example:" to the next heading, without their '%'.
  lines = strsplit(fileread(file), newline);
  first = find(strcmp(lines, '%   Example:'), 1);
  if isempty(first)
    error('test:help', '%s: no example', file);
  end
  code = {};
  for line = lines(first + 1:end)
    if ~strncmp(line{1}, '%', 1) || ~isempty(regexp(line{1}, '^%   \S', 'once'))
      break;
    end
    code{end + 1} = line{1}(2:end);
  end
  code = strjoin(code, newline);
end

function run_example(file__)
  code__ = example_of(file__);
  [~, name__] = fileparts(file__);
  if isempty(strfind(code__, [name__ '(']))
    error('test:example', 'the example of %s does not call it', file__);
  end
  try
    evalc(code__);
  catch err
    error('test:example', 'the example of %s failed: %s\n%s', file__, err.message, code__);
  end
end
