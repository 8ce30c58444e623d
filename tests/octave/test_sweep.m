% Octave only: the sweeps run on Octave's parallel package.
% mdx_sweep on this machine: the same results serially and on workers,
% with any chunking; errors that keep their identifiers and task indices; a
% worker that dies ends the sweep; seeds that depend on the task alone.
here = fileparts(mfilename('fullpath'));
addpath(fullfile(here, 'sweep_tasks'));
pkg load parallel

% The seed rule, on values of the SplitMix64 generator computed apart.
seed_cases = {
  0,          1:3,   [7956156453446585 3886858653415212 238094247788840]
  1,          1:3,   [5103132997656651 6717404888216029 8746015278458442]
  42,         [1; 2; 3], [6679422623415661; 1440344771546334; 2509415892804083]
  2^53 - 1,   1:3,   [1292106377066186 1715780902643710 4768153295945520]
  1,          1e6,   5335360951281823
};
for k = 1:size(seed_cases, 1)
  expect_equal(sweep_seed(seed_cases{k, 1:2}), seed_cases{k, 3}, sprintf('sweep_seed(%d, ...)', seed_cases{k, 1}));
end

% One sweep of seeded refractory generators, run every way: each result
% equals the serial run's, bit for bit, and task k's is what the task gives
% alone with sweep_seed(base, k).
params = struct('rate', num2cell(100 * (1:7)), 'frames', 3);
[serial, failures, seeds] = mdx_sweep(@refractory_task, params, 'Seed', 11);
expect_equal(size(serial), size(params), 'results have the shape of params');
expect_equal(failures, struct('index', {}, 'identifier', {}, 'message', {}), 'no failures');
expect_equal(seeds, sweep_seed(11, 1:7), 'the seeds of the tasks');
expect_equal(serial{5}, refractory_task(params(5), sweep_seed(11, 5)), 'task 5 rerun by itself');
if isequal(serial{1}.spikes, serial{2}.spikes)
  error('test:sweep', 'two tasks drew the same stream');
end
ways = {
  'two workers',                 {'Workers', 2}
  'four workers',                {'Workers', 4}
  'two workers, chunks of 3',    {'Workers', 2, 'ChunkSize', 3}
  'serial, chunks of 2',         {'ChunkSize', 2}
  'as a cell of params',         {'Workers', 2}
};
for k = 1:size(ways, 1)
  given = params;
  if k == size(ways, 1)
    given = num2cell(params);
  end
  results = mdx_sweep(@refractory_task, given, 'Seed', 11, ways{k, 2}{:});
  expect_equal(results, serial, ['a sweep on ' ways{k, 1}]);
end
unseeded = mdx_sweep(@refractory_task, params(1:2), 'Workers', 2);
again = mdx_sweep(@refractory_task, params(1:2), 'Workers', 2);
if isequal(unseeded{1}.seed, again{1}.seed) || isequal(unseeded{1}.seed, unseeded{2}.seed)
  error('test:sweep', 'sweeps without a base seed should draw distinct streams');
end
expect_equal(mdx_sweep(@refractory_task, struct('rate', {}, 'frames', {}), 'Workers', 2), ...
             cell(0, 0), 'an empty sweep');

% Workers see the path as the caller sees it: a folder added by a relative
% name is found against the caller's folder, and so is a task in the
% caller's folder itself, wherever the workers start.
caller_folders = {
  'a folder on the path by a relative name',  fullfile(here, 'sweep_tasks'),                     'on_relative_path'
  'the caller''s current folder',              fullfile(here, 'sweep_tasks', 'on_relative_path'), ''
};
for k = 1:size(caller_folders, 1)
  previous = cd(caller_folders{k, 2});
  if ~isempty(caller_folders{k, 3})
    addpath(caller_folders{k, 3});
  end
  try
    results = mdx_sweep(@(p, s) relative_task(p, s), {1, 2}, 'Workers', 2, 'Seed', 3);
  catch err
    cd(previous);
    error('test:sweep', 'a task in %s: %s', caller_folders{k, 1}, err.message);
  end
  if ~isempty(caller_folders{k, 3})
    rmpath(caller_folders{k, 3});
  end
  cd(previous);
  expect_equal(results, {[1, sweep_seed(3, 1)], [2, sweep_seed(3, 2)]}, ['a task in ' caller_folders{k, 1}]);
end

% A task's error reaches the caller with its identifier and its index,
% however the sweep runs; collected, the failures come beside the results.
function expect_task_error(call, identifier, index)
  try
    call();
  catch err
    if ~strcmp(err.identifier, identifier) || isempty(strfind(err.message, sprintf('task %d ', index)))
      error('test:sweep', 'expected %s naming task %d, got %s: %s', identifier, index, err.identifier, err.message);
    end
    return;
  end
  error('test:sweep', 'expected %s, but the sweep succeeded', identifier);
end
levels = {1, 2, -1, 4, 5, -1};
for way = {{}, {'Workers', 2}, {'Workers', 2, 'ChunkSize', 4}}
  expect_task_error(@() mdx_sweep(@failing_task, levels, way{1}{:}), 'mdx:step:badArgument', 3);
  expect_task_error(@() mdx_sweep(@failing_task, {1, 'plain'}, way{1}{:}), 'mdx:sweep:taskFailed', 2);
  [results, failures] = mdx_sweep(@failing_task, levels, 'OnError', 'collect', way{1}{:});
  expect_equal([failures.index], [3 6], 'the failed tasks, in order');
  expect_equal({failures.identifier}, {'mdx:step:badArgument', 'mdx:step:badArgument'}, 'their identifiers');
  expect_equal(results([3 6]), {[], []}, 'no result for a failed task');
  expect_equal(cellfun(@isempty, results), logical([0 0 1 0 0 1]), 'the other tasks ran');
end

% An interrupt in a task ends the sweep as an interrupt, never as a task
% failure, even when failures are collected; a task's result that cannot
% be sent from a worker fails that task, named.
interrupts = {
  {'a', 'step', 'b'},    {}
  {'a', 'batch', 'b'},   {'Workers', 2}
  {'a', 'step', 'b'},    {'Workers', 2, 'ChunkSize', 2}
  {'a', 'signal', 'b'},  {'Workers', 2}
};
for k = 1:size(interrupts, 1)
  for on_error = {'stop', 'collect'}
    expect_error(@() mdx_sweep(@interrupted_task, interrupts{k, 1}, 'OnError', on_error{1}, interrupts{k, 2}{:}), ...
                 'mdx:sweep:interrupted');
  end
end
expect_equal(mdx_sweep(@interrupted_task, {'a', 'b'}, 'Workers', 2), {'a', 'b'}, 'a sweep after an interrupted one');
expect_task_error(@() mdx_sweep(@(p, s) containers.Map(), {1, 2}, 'Workers', 2), 'mdx:sweep:badResult', 1);
[~, failures] = mdx_sweep(@(p, s) {p, containers.Map()}, {1, 2}, 'Workers', 2, 'OnError', 'collect');
expect_equal({failures.identifier}, {'mdx:sweep:badResult', 'mdx:sweep:badResult'}, 'results that cannot be sent');

% As many workers as asked for, whatever OMP_NUM_THREADS says (one thread
% each, as a user sets it for the workers' sake).
threads = getenv('OMP_NUM_THREADS');
setenv('OMP_NUM_THREADS', '1');
pids = mdx_sweep(@(p, s) getpid(), {1, 2}, 'Workers', 2);
setenv('OMP_NUM_THREADS', threads);
if pids{1} == pids{2}
  error('test:sweep', 'two workers asked for, one ran both tasks');
end

% A worker killed in the middle of a sweep ends it with an error, soon;
% the next sweep gets a fresh pool.
started = tic();
expect_error(@() mdx_sweep(@dying_task, {false, true, false, false}, 'Workers', 2), 'mdx:sweep:workerDied');
if toc(started) > 60
  error('test:sweep', 'a dead worker took %.0f s to be noticed', toc(started));
end
expect_equal(mdx_sweep(@dying_task, {false, false, false}, 'Workers', 2), {1, 1, 1}, 'a sweep after a dead worker');

% Wrong arguments and options.
try
  mdx_sweep(@refractory_task, {1}, 'Workers', 'Progress', false);
  error('test:sweep', 'an option without its value was taken');
catch err
  if ~strcmp(err.identifier, 'mdx:sweep:usage') || isempty(strfind(err.message, '''Workers'''))
    error('test:sweep', 'an option without its value should be named, got %s: %s', err.identifier, err.message);
  end
end
refusals = {
  @() mdx_sweep(@refractory_task),                                  'mdx:sweep:usage'
  @() mdx_sweep(@refractory_task, {1}, 'Workers'),                   'mdx:sweep:usage'
  @() mdx_sweep(42, {1}),                                            'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, 42),                               'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Wrokers', 2),                'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 3, 2),                        'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Workers', -1),               'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Workers', 1.5),              'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Workers', Inf),              'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'ChunkSize', 0),              'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Seed', -1),                  'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Seed', 2^53),                'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Seed', 'seven'),             'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'OnError', 'ignore'),         'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Progress', 'yes'),           'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Hosts', 'localhost'),        'mdx:sweep:badArgument'
  @() mdx_sweep(@refractory_task, {1}, 'Hosts', {'a', 3}),           'mdx:sweep:badArgument'
  @() sweep_seed(1),                                                 'mdx:sweep_seed:usage'
  @() sweep_seed(-1, 1),                                             'mdx:sweep_seed:badArgument'
  @() sweep_seed(1, 0),                                              'mdx:sweep_seed:badArgument'
  @() sweep_seed(1, 1.5),                                            'mdx:sweep_seed:badArgument'
  @() sweep_seed([1 2], 1),                                          'mdx:sweep_seed:badArgument'
};
for k = 1:size(refusals, 1)
  expect_error(refusals{k, 1}, refusals{k, 2});
end
expect_equal(mdx_sweep('dying_task', {false}, 'workers', 0, 'PROGRESS', false), {1}, ...
             'a task by name, options in any case');

% The progress line, on a terminal: tasks done of all, the time elapsed
% and the time left; nothing of it when the output is not a terminal.
function output = run_progress_sweep(here, on_terminal)
  % A sweep of five tasks of 0.6 s in a fresh Octave, its output captured.
  script_file = [tempname() '.m'];
  remove = onCleanup(@() delete(script_file));
  file = fopen(script_file, 'w');
  fprintf(file, 'addpath(''%s''); addpath(''%s'');\n', fileparts(which('mdx_sweep')), fullfile(here, 'sweep_tasks'));
  fprintf(file, 'mdx_sweep(@slow_task, num2cell(0.6 * ones(1, 5)), ''Seed'', 1);\n');
  fclose(file);
  command = sprintf('%s --norc --no-history --quiet --no-window-system %s', ...
                    fullfile(OCTAVE_HOME(), 'bin', 'octave-cli'), script_file);
  if on_terminal
    command = sprintf('script -qec "%s" /dev/null', command);
  end
  [~, output] = system(['timeout 60 ' command ' < /dev/null']);
end
on_terminal = run_progress_sweep(here, true);
if isempty(regexp(on_terminal, '\r5/5 tasks done, 0:0\d elapsed, about 0:00 left', 'once'))
  error('test:sweep', 'no progress line on a terminal:\n%s', on_terminal);
end
in_a_pipe = run_progress_sweep(here, false);
if ~isempty(strfind(in_a_pipe, 'tasks done'))
  error('test:sweep', 'a progress line where the output is no terminal:\n%s', in_a_pipe);
end
