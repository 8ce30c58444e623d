function progress = progress_update(progress, finished)
% Counts FINISHED more tasks and redraws the line in place, at most twice
% a second, once the sweep has run 2 seconds.
progress.done = progress.done + finished;
if ~progress.enabled
  return;
end
elapsed = toc(progress.started);
if elapsed < 2 || (elapsed - progress.last_shown < 0.5 && progress.done < progress.tasks)
  return;
end
left = elapsed / max(progress.done, 1) * (progress.tasks - progress.done);
fprintf('\r%d/%d tasks done, %s elapsed, about %s left   ', progress.done, progress.tasks, ...
        clock_text(elapsed), clock_text(left));
if exist('OCTAVE_VERSION', 'builtin')
  fflush(stdout);
end
progress.shown = true;
progress.last_shown = elapsed;
end

function text = clock_text(seconds)
seconds = round(seconds);
if seconds >= 3600
  text = sprintf('%d:%02d:%02d', floor(seconds / 3600), floor(mod(seconds, 3600) / 60), mod(seconds, 60));
else
  text = sprintf('%d:%02d', floor(seconds / 60), mod(seconds, 60));
end
end
