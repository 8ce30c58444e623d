function [results, failures, seeds] = mdx_sweep(task, params, varargin)
%MDX_SWEEP  Run a task over a list of parameter sets, serially or in parallel.
%   RESULTS = MDX_SWEEP(TASK, PARAMS) calls TASK(PARAM, SEED) once for each
%   element PARAM of PARAMS and returns a cell array RESULTS of the size of
%   PARAMS, RESULTS{k} holding what the call for PARAMS(k) returned.
%   [RESULTS, FAILURES, SEEDS] = MDX_SWEEP(...) also returns the tasks that
%   failed (with 'OnError', 'collect') and the seed each task was given.
%
%   TASK is a function handle, or the name of a function, taking a parameter
%   set and a seed and returning one value. It runs in another process when
%   the sweep runs in parallel: a named function must be in a file on the
%   path, and the task must open its own models from the seed it is given
%   (a handle made in this process is dead in another), release them, and
%   return plain arrays, cells or structs.
%   PARAMS is a cell array (PARAM = PARAMS{k}) or a struct array
%   (PARAM = PARAMS(k)), of any size.
%
%   Options, as name-value pairs (names in any case):
%      'Workers'    0 (default): every task in this process, one after
%                   another. N: N worker processes on this machine (at most
%                   one per core), each an octave-cli that the sweep starts
%                   with this process's path and folder and ends when it
%                   ends. With 'Hosts': worker processes per server
%                   (0: as many as the server has cores).
%      'Hosts'      a cell array of the names of machines on which Octave
%                   servers run (pserver), or connections made with
%                   pconnect, which stay open. The tasks are spread over
%                   the servers; results come back to this process. The
%                   folders of this process's path that exist on a server
%                   are added to its path first, so that the toolkit and
%                   the task are found where they are installed at the same
%                   place (a shared file system).
%      'UseTLS'     true (default): connect with the parallel package's
%                   TLS-SRP authentication. false: without authentication,
%                   only for servers on a network that no one else can
%                   reach (see the README, "Sweeps on a cluster").
%      'Seed'       the base seed, a whole number from 0 to 2^53 - 1. Task k
%                   gets the seed SWEEP_SEED(Seed, k), whatever the number
%                   of workers, hosts or chunks. Without it, the base seed
%                   comes from the clock and the process, so tasks get
%                   distinct streams that differ from run to run; SEEDS
%                   tells what they were. A task with F fibres (one
%                   generator opened with fibres=F, or F generators seeded
%                   seed, seed + 1, ...) draws the F consecutive streams
%                   seed to seed + F - 1; for N tasks of F fibres each, the
%                   chance that any two tasks share a stream is about
%                   N^2 * F / 2^53 (1000 tasks of 100 fibres: 1e-8; 100000
%                   tasks of 1000 fibres: 1e-3).
%      'ChunkSize'  tasks sent to a worker at once (default 1); more saves
%                   the cost of each exchange when tasks are short.
%      'Progress'   true (default): a sweep that runs longer than 2 seconds
%                   shows one line that updates (tasks done of all, time
%                   elapsed, time left), when the output is a terminal.
%                   false: nothing is shown.
%      'OnError'    'stop' (default): the first task that fails ends the
%                   sweep with that task's error, its identifier kept and
%                   its message led by the task's index. 'collect': the
%                   sweep goes on; the failed tasks' RESULTS are [] and
%                   FAILURES lists them.
%
%   FAILURES is a struct array with fields index (k, into PARAMS),
%   identifier and message, one element per failed task in order of k;
%   empty when none failed. SEEDS is an array of the size of PARAMS.
%
%   A worker process that dies (killed, out of memory) or a server that
%   goes away ends the sweep with an error, whatever 'OnError' says. So
%   does an interrupt: Ctrl-C (or SIGTERM) ends the sweep at once, with
%   Octave's own interrupt, and ends every worker process it started; a
%   command that a task runs and that is interrupted (mdx:step:interrupted,
%   mdx:spikesum_batch:interrupted), or a worker process stopped by a
%   signal, ends it with mdx:sweep:interrupted, which a script can catch.
%   An interrupt is never a task's failure. On Linux each worker process
%   also ends by itself when this process dies (a parent-death signal,
%   set through setpriv).
%
%   In MATLAB, 'Workers' N runs the tasks in a parfor loop on a pool of N
%   workers (the Parallel Computing Toolbox); 'Hosts' is not available.
%   The MATLAB path is untested here.
%
%   Example:
%      rates = num2cell(0:20:100);                 % spikes/s
%      task = @(rate, seed) [rate, seed];          % stands for the user's own
%      results = mdx_sweep(task, rates, 'Seed', 7);
%      results{3}                                  % [40, sweep_seed(7, 3)]
%
%   What a task returns is sent back from a worker process: plain arrays,
%   cells and structs travel, objects (a containers.Map, a class's
%   instance) do not, and fail their task with mdx:sweep:badResult.
%
%   A task of the user's own, in a file on the path:
%      function count = poisson_count(rate, seed)
%        g = open_poissgen(sprintf('seed=%d', seed));
%        release = onCleanup(@() mdx_release(g));
%        mdx_begin(g, 1000, 1e5);
%        count = numel(mdx_step(g, rate * ones(1, 1000))) - 1;   % one train and its -1
%      end
%   and then counts = mdx_sweep(@poisson_count, rates, 'Workers', 4).
%
%   Errors (identifier mdx:sweep:<what>, or the task's own):
%      usage        fewer than two arguments, or an option without a value
%      badArgument  TASK is not a function, PARAMS neither a cell nor a
%                   struct array, or an option is unknown or has a wrong
%                   value
%      noParallel   'Hosts' asked for without the parallel package
%                   (Debian: apt-get install octave-parallel)
%      taskFailed   a task failed with an error that had no identifier
%      badResult    a task's result could not be sent back from its
%                   worker process (an object)
%      interrupted  a command of a task, or a worker process, was
%                   interrupted
%      workerDied   a worker process ended before it returned its tasks
%      hostFailed   a server could not be reached or failed during the
%                   sweep
%
%   See also SWEEP_SEED, RATE_LEVEL, SPLIT_TRAINS.
if nargin < 2
  error('mdx:sweep:usage', '[results, failures, seeds] = mdx_sweep(task, params, name, value, ...);');
end
task = task_function(task);
options = sweep_options(varargin);
tasks = numel(params);
if ~(iscell(params) || isstruct(params))
  error('mdx:sweep:badArgument', ...
        'bad argument #2 ''params'' (cell or struct array expected, got %s)', describe_argument(params));
end
base = options.seed;
if isempty(base)
  base = clock_seed();
end
seeds = zeros(size(params));
if tasks > 0
  seeds(:) = sweep_seed(base, 1:tasks);
end

jobs = make_chunks(task, params, seeds, options.chunk_size);
progress = sweep_progress(tasks, options.progress);
if options.local_only && options.workers == 0
  [outcomes, progress] = run_serially(jobs, progress, options.on_error);
elseif ~exist('OCTAVE_VERSION', 'builtin')
  [outcomes, progress] = run_with_parfor(jobs, options.workers, progress);
elseif options.local_only
  [outcomes, progress] = run_on_local_workers(jobs, options.workers, progress, options.on_error);
else
  load_parallel_package();
  [outcomes, progress] = run_on_hosts(jobs, options, progress);
end
progress_finish(progress);
[results, failures] = gather(outcomes, size(params), options.on_error);
end

function task = task_function(task)
if ischar(task) && isrow(task) && ~isempty(task)
  task = str2func(task);
end
if ~isa(task, 'function_handle')
  error('mdx:sweep:badArgument', ...
        'bad argument #1 ''task'' (function handle or function name expected, got %s)', describe_argument(task));
end
end

function options = sweep_options(pairs)
% The name-value pairs after PARAMS, each checked, into one record.
options = struct('workers', 0, 'hosts', {{}}, 'use_tls', true, 'seed', [], 'chunk_size', 1, ...
                 'progress', true, 'on_error', 'stop', 'local_only', true);
table = {
  'Workers',   'workers',    @is_count
  'Hosts',     'hosts',      @is_host_list
  'UseTLS',    'use_tls',    @is_flag
  'Seed',      'seed',       @is_base_seed
  'ChunkSize', 'chunk_size', @is_chunk_size
  'Progress',  'progress',   @is_flag
  'OnError',   'on_error',   @is_error_mode
};
if mod(numel(pairs), 2) ~= 0
  error('mdx:sweep:usage', 'option %s has no value', text_of(pairs{option_without_value(pairs, table(:, 1))}));
end
for k = 1:2:numel(pairs)
  name = pairs{k};
  position = k + 2;
  row = [];
  if ischar(name) && isrow(name)
    row = find(strcmpi(name, table(:, 1)), 1);
  end
  if isempty(row)
    error('mdx:sweep:badArgument', 'bad argument #%d (option name expected: %s; got %s)', ...
          position, strjoin(table(:, 1)', ', '), text_of(name));
  end
  value = pairs{k + 1};
  [ok, wanted] = table{row, 3}(value);
  if ~ok
    error('mdx:sweep:badArgument', 'bad argument #%d ''%s'' (%s expected, got %s)', ...
          position + 1, table{row, 1}, wanted, describe_argument(value));
  end
  if islogical(value) || isnumeric(value)
    value = double(value);
  end
  options.(table{row, 2}) = value;
end
options.on_error = lower(options.on_error);
options.local_only = iscell(options.hosts) && isempty(options.hosts);
end

% Where the pairs hold one element too many: the first name followed by
% another name, or else the last element.
function k = option_without_value(pairs, names)
is_name = cellfun(@(value) ischar(value) && isrow(value) && any(strcmpi(value, names)), pairs);
k = find(is_name(1:end-1) & is_name(2:end), 1);
if isempty(k)
  k = numel(pairs);
end
end

function text = text_of(value)
if ischar(value) && isrow(value)
  text = ['''' value ''''];
else
  text = describe_argument(value);
end
end

function [ok, wanted] = is_count(value)
wanted = 'a whole number of workers from 0';
ok = is_real_scalar(value) && value >= 0 && value == floor(value) && value < Inf;
end

function [ok, wanted] = is_chunk_size(value)
wanted = 'a whole number of tasks from 1';
ok = is_real_scalar(value) && value >= 1 && value == floor(value) && value < Inf;
end

function [ok, wanted] = is_base_seed(value)
wanted = 'a whole number from 0 to 2^53 - 1, or []';
ok = (isnumeric(value) && isempty(value)) ...
     || (is_real_scalar(value) && value >= 0 && value == floor(value) && value <= 2^53 - 1);
end

function [ok, wanted] = is_flag(value)
wanted = 'true or false';
ok = (islogical(value) || isnumeric(value)) && isscalar(value) && isreal(value) ...
     && (value == 0 || value == 1);
end

function [ok, wanted] = is_error_mode(value)
wanted = '''stop'' or ''collect''';
ok = ischar(value) && any(strcmpi(value, {'stop', 'collect'}));
end

function [ok, wanted] = is_host_list(value)
wanted = 'a cell array of host names, or connections from pconnect';
if iscell(value)
  ok = all(cellfun(@(name) ischar(name) && isrow(name), value(:)));
else
  ok = isa(value, 'pconnections');
end
end

function ok = is_real_scalar(value)
ok = isnumeric(value) && isreal(value) && isscalar(value) && ~issparse(value);
end

function base = clock_seed()
% Distinct for sweeps started in the same microsecond by different processes.
if exist('OCTAVE_VERSION', 'builtin')
  process = getpid();
else
  process = feature('getpid');
end
base = mod(floor(mod(now() * 86400e6, 2^40)) * 8192 + mod(process, 8192), 2^53);
end

function jobs = make_chunks(task, params, seeds, chunk_size)
% Consecutive tasks in chunks of chunk_size: what a worker gets at once.
tasks = numel(params);
starts = 1:chunk_size:tasks;
jobs = cell(1, numel(starts));
for j = 1:numel(starts)
  indices = starts(j):min(starts(j) + chunk_size - 1, tasks);
  if iscell(params)
    chunk_params = params(indices);
  else
    chunk_params = num2cell(params(indices));
  end
  jobs{j} = struct('task', task, 'params', {chunk_params}, 'seeds', seeds(indices), 'indices', indices);
end
end

function load_parallel_package()
if exist('parcellfun', 'file')
  return;
end
try
  pkg('load', 'parallel');
catch err
  error('mdx:sweep:noParallel', ...
        'Workers and Hosts need Octave''s parallel package (Debian: apt-get install octave-parallel): %s', ...
        err.message);
end
end

function [outcomes, progress] = run_serially(jobs, progress, on_error)
outcomes = cell(size(jobs));
for j = 1:numel(jobs)
  outcomes{j} = run_chunk(jobs{j});
  progress = progress_update(progress, numel(jobs{j}.indices));
  if strcmp(on_error, 'stop') && ~all([outcomes{j}.ok])
    break;
  end
end
end

function [outcomes, progress] = run_with_parfor(jobs, workers, progress)
% MATLAB: a pool of WORKERS processes (the parallel toolbox's own default
% pool when it is 0).
outcomes = cell(size(jobs));
parfor (j = 1:numel(jobs), workers)
  outcomes{j} = run_chunk(jobs{j});
end
progress = progress_update(progress, sum(cellfun(@(job) numel(job.indices), jobs)));
end

function [outcomes, progress] = run_on_hosts(jobs, options, progress)
% Each server gets as many chunks as it has worker processes; the next
% batch goes to whichever server is free first.
[connections, close_connections] = connect(options.hosts, options.use_tls); %#ok<ASGLU> closes when done
servers = connections(~[network_get_info(connections).local_machine]);
if numel(servers) == 0
  error('mdx:sweep:hostFailed', 'the connections hold no server');
end
info = network_get_info(servers);
per_server = repmat(options.workers, 1, numel(servers));
if options.workers == 0
  per_server = [info.nproc];
end
names = server_names(info);
% The folders go as data, not as code to evaluate: no folder name, however
% odd, can change what a server runs.
folders = strsplit(path(), pathsep());
folders = folders(~cellfun(@isempty, folders));
add_existing = @(folders) addpath(folders{cellfun(@isfolder, folders)}, '-begin');
for s = 1:numel(servers)
  added = on_server(@() rfeval(add_existing, folders, 0, [], servers(s)), names{s}); %#ok<NASGU> asking for it waits
end

outcomes = cell(size(jobs));
batch_of = cell(1, numel(servers));
next = 1;
stopping = false;
while true
  for s = find(cellfun(@isempty, batch_of))
    if stopping || next > numel(jobs)
      break;
    end
    batch = next:min(next + per_server(s) - 1, numel(jobs));
    on_server(@() rfeval(@run_batch_on_server, jobs(batch), per_server(s), 1, [], servers(s)), names{s});
    batch_of{s} = batch;
    next = batch(end) + 1;
  end
  busy = find(~cellfun(@isempty, batch_of));
  if isempty(busy)
    break;
  end
  ready = on_server(@() select_sockets(servers, 1), strjoin(names(busy), ' or '));
  for s = ready(:)'
    returned = on_server(@() precv(servers(s)), names{s});
    outcomes(batch_of{s}) = returned{1};
    for j = batch_of{s}
      progress = progress_update(progress, numel(jobs{j}.indices));
      stopping = stopping || (strcmp(options.on_error, 'stop') && ~all([returned{1}{j - batch_of{s}(1) + 1}.ok]));
    end
    batch_of{s} = [];
  end
end
end

function [connections, closer] = connect(hosts, use_tls)
% Connections made here are closed when the sweep ends, however it ends.
closer = [];
if isa(hosts, 'pconnections')
  connections = hosts;
  return;
end
try
  connections = pconnect(hosts, struct('use_tls', logical(use_tls)));
catch err
  advice = '';
  if use_tls && ~isempty(strfind(err.message, 'TLS not available'))
    advice = ' (this build of the parallel package has no TLS: see the README, "Sweeps on a cluster")';
  end
  error('mdx:sweep:hostFailed', 'could not connect to %s: %s%s', strjoin(hosts, ', '), err.message, advice);
end
closer = onCleanup(@() sclose(connections));
end

function value = on_server(call, name)
% One exchange with a server; its failure names the server.
try
  if nargout > 0
    value = call();
  else
    call();
  end
catch err
  error('mdx:sweep:hostFailed', 'the server %s failed during the sweep: %s', name, err.message);
end
end

function names = server_names(info)
names = arrayfun(@(server) sprintf('%d', server.network_id), info, 'UniformOutput', false);
end

function [results, failures] = gather(outcomes, shape, on_error)
% Every task's value in the order of PARAMS; the first failure raised
% unless failures are collected.
results = cell(shape);
failures = struct('index', {}, 'identifier', {}, 'message', {});
for j = 1:numel(outcomes)
  for outcome = outcomes{j}
    if outcome.ok
      results{outcome.index} = outcome.value;
    elseif strcmp(on_error, 'collect')
      failures(end + 1) = struct('index', outcome.index, 'identifier', outcome.identifier, ...
                                 'message', outcome.message); %#ok<AGROW> one per failed task
    else
      identifier = outcome.identifier;
      if isempty(identifier)
        identifier = 'mdx:sweep:taskFailed';
      end
      error(identifier, 'task %d of %d failed: %s', outcome.index, prod(shape), outcome.message);
    end
  end
end
end

%!test
%! [results, failures, seeds] = mdx_sweep(@(p, s) [p, s], {1, 2}, 'Seed', 7);
%! assert (results, {[1, sweep_seed(7, 1)], [2, sweep_seed(7, 2)]});
%! assert (isempty (failures));
%! assert (seeds, sweep_seed (7, [1 2]));
%!error <option 'Workers' has no value> mdx_sweep (@(p, s) p, {1}, 'Workers', 'Progress', false)
%!error <interrupted in task 2> mdx_sweep (@(p, s) error (p{:}), {{'a failure'}, {'mdx:step:interrupted', 'stopped'}}, 'OnError', 'collect')
