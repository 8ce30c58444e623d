function result = dying_task(param, ~)
% Ends its own process, as the kernel does to a worker out of memory,
% when PARAM is true.
if param
  kill(getpid(), 9);
  pause(60);
end
result = 1;
end
