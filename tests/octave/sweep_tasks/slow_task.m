function result = slow_task(seconds, seed)
% Waits, then returns its seed: for the progress line.
pause(seconds);
result = seed;
end
