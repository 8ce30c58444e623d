function sweep_worker(folder, client)
% Octave only: the loop of a worker process of a sweep on this machine
% (run_on_local_workers.m), started in this private folder. It reads the
% number of its next chunk from its input, runs that chunk, saved in
% FOLDER, saves the chunk's task records beside it and says so on its
% output. It ends when its input closes, and at once when its client, the
% process CLIENT, dies (the parent-death signal it was started with).
token = sweep_worker_token(folder);
width = sweep_worker_record();
sigterm_dumps_octave_core(false);
sighup_dumps_octave_core(false);
crash_dumps_octave_core(false);
if getppid() ~= client
  % The client died before the parent-death signal was set.
  exit(0);
end
try
  loaded = load(fullfile(folder, 'setup.bin'));
  path(loaded.setup.path);
  % Taken here, with the path set: a handle taken before the path changes
  % is looked up again at every call, for milliseconds.
  run = @run_chunk;
  sendable = @sendable_outcomes;
  cd(loaded.setup.folder);
catch failure
  fprintf(stderr, 'a worker of mdx_sweep could not start: %s\n', failure.message);
  exit(2);
end
while true
  % A record of fixed width: a read of that many bytes returns as soon as
  % they are there, where a read of a line would wait for more.
  record = fread(stdin, width, 'char=>char')';
  if numel(record) < width
    exit(0);
  end
  try
    run_one(run, sendable, folder, str2double(record));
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
end

function run_one(run, sendable, folder, j)
chunk = load(fullfile(folder, sprintf('chunk_%d.bin', j)));
outcomes = sendable(run(chunk.job), folder); %#ok<NASGU> saved by name
sending = fullfile(folder, sprintf('sending_result_%d.bin', j));
save('-binary', sending, 'outcomes');
rename(sending, fullfile(folder, sprintf('result_%d.bin', j)));
delete(fullfile(folder, sprintf('chunk_%d.bin', j)));
end
