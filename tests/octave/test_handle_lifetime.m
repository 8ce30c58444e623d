% A handle names a model of this process only: ids are never given twice,
% whatever is unloaded, and ids of other processes are no handle here.
mine = [open_spikesum(), open_refgen('seed=1'), open_poissgen()];
for h = mine
  mdx_finish(h);
end

% Fresh processes, each unloading its plug-ins twice; what they still hold
% when they end is refused here.
theirs = zeros(1, 0, 'uint64');
for run = 1:2
  [status, output] = run_in_child('handles_across_reloads');
  if status ~= 0
    error('test:child', 'the child process failed (status %d):\n%s', status, output);
  end
  words = uint32(sscanf(output, '%u'));
  if numel(words) ~= 6
    error('test:child', 'the child printed no handles:\n%s', output);
  end
  theirs = [theirs, typecast(words', 'uint64')];
end
if numel(unique(theirs)) ~= numel(theirs)
  error('test:handle', 'two processes gave the same id');
end
for h = theirs
  expect_dead_everywhere(h);
end

% A forked process inherits the table; what it inherited is no handle there,
% and the ids it gives are not the ones its parent goes on to give.
% MATLAB cannot fork: there this part is left out.
if exist('OCTAVE_VERSION', 'builtin')
  [from_child, to_parent] = pipe();
  pid = fork();
  if pid == 0
    fclose(from_child);
    try
      for h = mine
        expect_dead_everywhere(h);
      end
      report = sprintf('ok %u %u', typecast(open_spikesum(), 'uint32'));
    catch err
      report = err.message;
    end
    fprintf(to_parent, '%s\n', report);
    fclose(to_parent);
    exit(0);
  end
  fclose(to_parent);
  report = fgetl(from_child);
  fclose(from_child);
  waitpid(pid);
  if ~strncmp(report, 'ok ', 3)
    error('test:fork', 'in the forked process: %s', report);
  end
  forked = typecast(uint32(sscanf(report(4:end), '%u'))', 'uint64');
  next = open_spikesum();
  if isequal(forked, next)
    error('test:fork', 'the forked process gave the id its parent gave next');
  end
  expect_dead_everywhere(forked);
else
  next = open_spikesum();
end
for h = [mine, next]
  mdx_finish(h);
  mdx_release(h);
end
