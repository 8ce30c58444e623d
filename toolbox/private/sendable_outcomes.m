function outcomes = sendable_outcomes(outcomes, folder)
% The task records of a chunk, each value that cannot be sent to another
% process (an object, a handle to something of this process) replaced by
% its task's failure, mdx:sweep:badResult. FOLDER takes a file for the
% test: the whole chunk at once, then each value when the chunk fails.
probe = fullfile(folder, sprintf('probe_%d.bin', getpid()));
remove_probe = onCleanup(@() delete_if_there(probe));
try
  save('-binary', probe, 'outcomes');
  return;
catch
  % Some value cannot be sent: find which, task by task.
end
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
end

function delete_if_there(file)
if exist(file, 'file')
  delete(file);
end
end
