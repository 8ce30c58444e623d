function trains = spike_trains(value, command, position, name)
% VALUE as a 1xK cell of column trains: a cell array of real double vectors
% (as SPLIT_TRAINS gives), or a spike-time list, which is split. Anything
% else is refused as mdx:<command>:badArgument naming argument POSITION.
if ~iscell(value)
  if ~isnumeric(value)
    error(['mdx:' command ':badArgument'], ...
          'bad argument #%d ''%s'' (cell array of spike trains or spike-time list expected, got %s)', ...
          position, name, describe_argument(value));
  end
  trains = split_list(value, command, position, name);
  return;
end
trains = reshape(value, 1, []);
for k = 1:numel(trains)
  train = trains{k};
  if ~isa(train, 'double') || ~isreal(train) || issparse(train) || ~(isvector(train) || isempty(train)) ...
      || any(isnan(train(:)) | abs(train(:)) == Inf)
    error(['mdx:' command ':badArgument'], ...
          'bad argument #%d ''%s'' (real double vector of finite times expected in cell %d, got %s)', ...
          position, name, k, describe_argument(train));
  end
  trains{k} = train(:);
end
end
