function result = relative_task(param, seed)
% A task in a folder that a sweep's caller adds to its path by a relative
% name; it gives back what it was called with.
result = [param, seed];
end
