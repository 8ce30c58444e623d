function [outcomes, progress] = run_on_local_workers(jobs, workers, progress, on_error)
% Octave only: the chunks JOBS on WORKERS processes of this machine, each
% an octave-cli that this sweep starts and ends (sweep_worker.m). The wait
% is a loop of short pauses, so that Ctrl-C or SIGTERM ends the sweep at
% once; every worker is gone when this returns, however it ends, and a
% worker whose client dies ends itself.
outcomes = cell(size(jobs));
if isempty(jobs)
  return;
end
% At most one per core this process may use; OMP_NUM_THREADS, which a
% user may set to 1 for the workers' sake, does not count.
pool = start_workers(min([workers, numel(jobs), nproc('current')]));
end_pool = onCleanup(@() end_workers(pool));
chunk_of = zeros(1, numel(pool.pids));
next = 1;
stopping = false;
idle_for = 0;
while true
  for w = find(chunk_of == 0)
    if stopping || next > numel(jobs)
      break;
    end
    send_chunk(pool, w, next, jobs{next});
    chunk_of(w) = next;
    next = next + 1;
  end
  busy = find(chunk_of > 0);
  if isempty(busy)
    break;
  end
  progressed = false;
  for w = busy
    j = chunk_of(w);
    if ~chunk_returned(pool, w)
      check_alive(pool, w, jobs{j});
      continue;
    end
    outcomes{j} = received_chunk(pool, j);
    chunk_of(w) = 0;
    progressed = true;
    progress = progress_update(progress, numel(jobs{j}.indices));
    stopping = stopping || (strcmp(on_error, 'stop') && ~all([outcomes{j}.ok]));
  end
  idle_for = wait_a_little(progressed, idle_for);
end
end

% No sleep after progress, then from half a millisecond up to 5 ms while
% nothing comes, so that short tasks are not held up and a long wait costs
% little.
function idle_for = wait_a_little(progressed, idle_for)
if progressed
  idle_for = 0;
  return;
end
idle_for = min(max(2 * idle_for, 0.0005), 0.005);
pause(idle_for);
end

% Each worker gets its chunks' files in a folder of this sweep's own that
% no other user can read (mode 700), in memory where the system offers it
% (/dev/shm: a file there costs microseconds, on a disk milliseconds), and
% is started under a parent-death signal where the system has one (Linux:
% setpriv), so that it cannot outlive this process. The folder's name
% holds this process's id, by which a later sweep finds and removes it
% should this process be killed before it could.
function pool = start_workers(count)
place = tempdir();
if isfolder('/dev/shm')
  place = '/dev/shm';
end
remove_folders_of_dead_sweeps(place);
previous_mask = umask(077);
pool.folder = tempname(place, sprintf('mdx_sweep_%d_', getpid()));
made = mkdir(pool.folder);
umask(previous_mask);
if ~made
  error('mdx:sweep:workerDied', 'could not make the folder %s for the workers', pool.folder);
end
setup = struct('path', absolute_path(), 'folder', pwd()); %#ok<NASGU> saved for the workers
save('-binary', fullfile(pool.folder, 'setup.bin'), 'setup');
pool.token = sweep_worker_token(pool.folder);
here = fileparts(mfilename('fullpath'));
program = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
arguments_of_octave = {'--norc', '--no-history', '--quiet', '--no-window-system', '--eval'};
setpriv = '';
if isunix() && ~ismac()
  setpriv = file_in_path(getenv('PATH'), 'setpriv');
end
if ~isempty(setpriv)
  arguments_of_octave = [{'--pdeathsig', 'KILL', program}, arguments_of_octave];
  program = setpriv;
end
pool.pids = zeros(1, count);
% The workers already waited for, whose ids the system may give again.
pool.reaped = containers.Map('KeyType', 'double', 'ValueType', 'logical');
pool.inputs = zeros(1, count);
pool.outputs = zeros(1, count);
code = sprintf('cd(''%s''); sweep_worker(''%s'', %d);', quoted(here), quoted(pool.folder), getpid());
try
  for w = 1:count
    [pool.inputs(w), pool.outputs(w), pool.pids(w)] = popen2(program, [arguments_of_octave, {code}]);
  end
catch failure
  end_workers(pool);
  error('mdx:sweep:workerDied', 'could not start a worker process (%s): %s', program, failure.message);
end
end

% This process's path with every relative folder (and '.') made absolute
% against this process's folder: a worker sets its path before it changes
% to that folder, and would resolve them against its own.
function folders = absolute_path()
folders = strsplit(path(), pathsep());
folders = cellfun(@make_absolute_filename, folders(~cellfun(@isempty, folders)), 'UniformOutput', false);
folders = strjoin(folders, pathsep());
end

function remove_folders_of_dead_sweeps(place)
listing = dir(fullfile(place, 'mdx_sweep_*'));
confirm = confirm_recursive_rmdir(false);
for k = 1:numel(listing)
  owner = sscanf(listing(k).name, 'mdx_sweep_%d_');
  if isscalar(owner) && kill(owner, 0) ~= 0
    % Another user's folder stays: this process may not remove it.
    [~, ~] = rmdir(fullfile(place, listing(k).name), 's');
  end
end
confirm_recursive_rmdir(confirm);
end

function text = quoted(text)
text = strrep(text, '''', '''''');
end

% Kills every worker, waits for each to be gone and removes the folder.
function end_workers(pool)
for w = 1:numel(pool.pids)
  if pool.pids(w) > 0
    if ~isKey(pool.reaped, pool.pids(w))
      kill(pool.pids(w), 9);
      waitpid(pool.pids(w));
    end
    fclose(pool.inputs(w));
    fclose(pool.outputs(w));
  end
end
confirm = confirm_recursive_rmdir(false);
[~, ~] = rmdir(pool.folder, 's');
confirm_recursive_rmdir(confirm);
end

function send_chunk(pool, w, j, job) %#ok<INUSD> job is saved by name
save('-binary', fullfile(pool.folder, sprintf('chunk_%d.bin', j)), 'job');
fputs(pool.inputs(w), sprintf('%*d', sweep_worker_record(), j));
fflush(pool.inputs(w));
end

% Reads what worker W wrote: true once it said its chunk is back. Any other
% output (the task's own) is passed on to this process's output.
function back = chunk_returned(pool, w)
back = false;
while true
  line = fgets(pool.outputs(w));
  if ~ischar(line)
    fclear(pool.outputs(w));
    return;
  end
  if strcmp(strtrim(line), pool.token)
    back = true;
    return;
  end
  fputs(stdout, line);
end
end

function outcomes = received_chunk(pool, j)
file = fullfile(pool.folder, sprintf('result_%d.bin', j));
returned = load(file);
delete(file);
outcomes = returned.outcomes;
end

% A busy worker that ended: interrupted (Ctrl-C or SIGTERM ends Octave with
% status 1), or killed.
function check_alive(pool, w, job)
[ended, status] = waitpid(pool.pids(w), WNOHANG());
if ended ~= pool.pids(w)
  return;
end
pool.reaped(ended) = true;
tasks = sprintf('task %d', job.indices(1));
if numel(job.indices) > 1
  tasks = sprintf('tasks %d to %d', job.indices(1), job.indices(end));
end
if WIFEXITED(status) && WEXITSTATUS(status) == 1
  error('mdx:sweep:interrupted', 'the sweep was interrupted: a worker process was stopped in %s', tasks);
end
how = 'ended';
if WIFSIGNALED(status)
  how = sprintf('was killed by signal %d', WTERMSIG(status));
end
error('mdx:sweep:workerDied', ...
      'a worker process %s before it returned %s (killed, or out of memory?)', how, tasks);
end
