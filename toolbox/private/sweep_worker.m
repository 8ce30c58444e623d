function sweep_worker(folder, worker, client)
% Octave only: the loop of worker WORKER of a sweep on this machine
% (run_on_local_workers.m), started in this private folder. It waits for
% its next chunk in FOLDER, runs it, saves the chunk's task records beside
% it and says so on its output. It ends when it is killed, and by itself
% once its client, the process CLIENT, is gone.
run = @run_chunk;
token = sweep_worker_token(folder);
sigterm_dumps_octave_core(false);
sighup_dumps_octave_core(false);
crash_dumps_octave_core(false);
loaded = load(fullfile(folder, 'setup.bin'));
path(loaded.setup.path);
cd(loaded.setup.folder);
inbox = fullfile(folder, sprintf('chunk_for_%d.bin', worker));
idle_for = 0;
while getppid() == client
  if ~isfile(inbox)
    idle_for = min(max(2 * idle_for, 0.001), 0.02);
    pause(idle_for);
    continue;
  end
  idle_for = 0;
  try
    run_one(run, folder, inbox);
  catch failure
    % Status 1 is an interrupt's, as Octave's own interrupt ends it.
    if strcmp(failure.identifier, 'mdx:sweep:interrupted')
      exit(1);
    end
    fprintf(stderr, 'a worker of mdx_sweep failed: %s\n', failure.message);
    exit(2);
  end
  fprintf('%s\n', token);
  fflush(stdout);
end
exit(0);
end

function run_one(run, folder, inbox)
chunk = load(inbox);
delete(inbox);
outcomes = sendable(run(chunk.job), folder); %#ok<NASGU> saved by name
sending = fullfile(folder, sprintf('sending_result_%d.bin', chunk.j));
save('-binary', sending, 'outcomes');
rename(sending, fullfile(folder, sprintf('result_%d.bin', chunk.j)));
end

% The task records, each value that cannot be sent to another process
% (an object, a handle to something of this process) replaced by its
% task's failure.
function outcomes = sendable(outcomes, folder)
probe = fullfile(folder, sprintf('probe_%d.bin', getpid()));
for k = 1:numel(outcomes)
  if ~outcomes(k).ok
    continue;
  end
  value = outcomes(k).value;
  try
    save('-binary', probe, 'value');
  catch failure
    outcomes(k).ok = false;
    outcomes(k).value = [];
    outcomes(k).identifier = 'mdx:sweep:badResult';
    outcomes(k).message = sprintf(['its result (a %s) could not be sent back from the worker process (%s); ' ...
                                   'return plain arrays, cells or structs'], class(value), failure.message);
  end
end
if isfile(probe)
  delete(probe);
end
end
