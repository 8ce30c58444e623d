% Octave only: signals and child processes of a session run by this test.
% A sweep in a session of its own, driven as a user at a terminal drives
% one: SIGINT (Ctrl-C) or SIGTERM to the session ends the sweep and every
% process of its tasks within a few seconds, an interrupt is no task
% failure and no dead worker, and the session's next sweep works; a
% session killed outright leaves no worker behind, since each worker ends
% itself. Every wait is bounded, so that a fault fails the test, never
% hangs it.
here = fileparts(mfilename('fullpath'));
plugins = fileparts(which('mdx_sweep'));

function alive = is_running(pid)
  % A process that is gone or a zombie (ended, not yet waited for) is not.
  % It may be waited for between any two looks at /proc, so there is one:
  % a read of a process that went after the open gives nothing.
  file = fopen(sprintf('/proc/%d/stat', pid));
  alive = file >= 0;
  if alive
    state = fgetl(file);
    fclose(file);
    alive = ischar(state) && isempty(regexp(state, '^\d+ \(.*\) Z', 'once'));
  end
end

function done = wait_until(condition, seconds)
  started = tic();
  done = condition();
  while ~done && toc(started) < seconds
    pause(0.05);
    done = condition();
  end
end

function text = read_until(output, marker, seconds)
  % What the session wrote until it wrote MARKER, or SECONDS passed.
  text = '';
  started = tic();
  while isempty(strfind(text, marker)) && toc(started) < seconds
    line = fgets(output);
    if ischar(line)
      text = [text line];
    else
      fclear(output);
      pause(0.05);
    end
  end
end

function pids = task_pids(folder)
  % The processes of the tasks that have started, from the files they made.
  listing = dir(fullfile(folder, 'task_*.pid'));
  pids = cellfun(@(name) str2double(fileread(fullfile(folder, name))), {listing.name});
end

function code = option_code(value)
  if ischar(value)
    code = ['''' value ''''];
  else
    code = num2str(value);
  end
end

function problem = folder_left_behind(session)
  % The chunk folder of a session that ended: gone, or removed by the next
  % sweep when the session was killed before it could remove it.
  place = tempdir();
  if isfolder('/dev/shm')
    place = '/dev/shm';
  end
  pattern = fullfile(place, sprintf('mdx_sweep_%d_*', session));
  mdx_sweep(@(p, s) p, {1}, 'Workers', 1);
  problem = '';
  if ~isempty(dir(pattern))
    problem = sprintf('the folder %s is left behind', pattern);
  end
end

function problem = signal_a_sweep(here, plugins, options, signal, lives_on)
  % One session, its sweep and the signal; '' when all went as it should.
  scratch = tempname();
  mkdir(scratch);
  [input, output, session] = popen2(fullfile(OCTAVE_HOME(), 'bin', 'octave-cli'), ...
      {'--norc', '--no-history', '--quiet', '--no-window-system', '--interactive', '--no-line-editing'});
  option_text = strjoin(cellfun(@option_code, options, 'UniformOutput', false), ', ');
  fprintf(input, 'addpath(''%s''); addpath(''%s''); cd(''%s'');\n', plugins, fullfile(here, 'sweep_tasks'), scratch);
  fprintf(input, 'mdx_sweep(@signalled_task, struct(''folder'', ''%s'', ''k'', {1, 2}), %s)\n', scratch, option_text);
  fflush(input);
  % Serially, the first task holds the sweep.
  started = 1 + any(strcmp(options, 'Workers'));
  problem = '';
  if ~wait_until(@() numel(task_pids(scratch)) >= started, 60)
    problem = 'the tasks did not start';
  else
    % A task run serially runs in the session itself.
    pids = setdiff(task_pids(scratch), session);
    kill(session, SIG().(signal));
    if ~wait_until(@() ~any(arrayfun(@is_running, pids)), 10)
      problem = 'a process of a task still runs 10 s after the signal';
    elseif lives_on
      fprintf(input, 'disp(cell2mat(mdx_sweep(@(p, s) 2 * p, {1, 2}, %s))); disp(''next sweep done'');\n', option_text);
      fflush(input);
      text = read_until(output, 'next sweep done', 60);
      if isempty(regexp(text, '2\s+4\s+next sweep done', 'once'))
        problem = sprintf('the next sweep of the session did not give its results:\n%s', text);
      elseif ~isempty(regexp(text, 'workerDied|worker process|task \d+ of', 'once'))
        problem = sprintf('the interrupt came as a failure:\n%s', text);
      end
    elseif ~wait_until(@() waitpid(session, WNOHANG()) == session, 10)
      problem = 'the session still runs 10 s after the signal';
    else
      problem = folder_left_behind(session);
      session = 0;
    end
  end
  if session > 0
    kill(session, 9);
    waitpid(session);
  end
  fclose(input);
  fclose(output);
  confirm_recursive_rmdir(false);
  rmdir(scratch, 's');
end

cases = {
  'workers, SIGINT',             {'Workers', 2},                        'INT',  true
  'workers collecting, SIGINT',  {'Workers', 2, 'OnError', 'collect'},  'INT',  true
  'serial collecting, SIGINT',   {'OnError', 'collect'},                'INT',  true
  'workers, SIGTERM',            {'Workers', 2},                        'TERM', false
  'workers, SIGKILL',            {'Workers', 2},                        'KILL', false
};
for c = 1:size(cases, 1)
  problem = signal_a_sweep(here, plugins, cases{c, 2:4});
  if ~isempty(problem)
    error('test:sweepSignals', '%s: %s', cases{c, 1}, problem);
  end
end
