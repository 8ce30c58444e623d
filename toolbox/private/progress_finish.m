function progress_finish(progress)
% Ends a line that was shown, so that what follows starts on its own.
if progress.shown
  fprintf('\n');
end
end
