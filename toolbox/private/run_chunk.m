function outcomes = run_chunk(job)
% Runs the tasks of one chunk where it is called (this process or a
% worker) and returns one record per task: its value, or the identifier and
% message of its error, so that a failure crosses processes with its words.
% An interrupt (a command's mdx:<command>:interrupted) is no task's
% failure: it ends the chunk, and the sweep, as mdx:sweep:interrupted.
outcomes = struct('index', num2cell(job.indices), 'ok', true, 'value', [], 'identifier', '', 'message', '');
for k = 1:numel(job.indices)
  try
    outcomes(k).value = job.task(job.params{k}, job.seeds(k));
  catch err
    if ~isempty(regexp(err.identifier, '^mdx:\w+:interrupted$', 'once'))
      error('mdx:sweep:interrupted', 'the sweep was interrupted in task %d: %s', job.indices(k), err.message);
    end
    outcomes(k).ok = false;
    outcomes(k).identifier = err.identifier;
    outcomes(k).message = err.message;
  end
end
end
