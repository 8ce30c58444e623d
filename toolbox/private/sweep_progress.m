function progress = sweep_progress(tasks, wanted)
% The state of a sweep's progress line: shown only when asked for and the
% output is a terminal, and only once the sweep has run a while.
on_terminal = system('test -t 1') == 0;
progress = struct('tasks', tasks, 'done', 0, 'started', tic(), 'shown', false, ...
                  'last_shown', -Inf, 'enabled', logical(wanted) && on_terminal);
end
