function [times, train, count] = flat_trains(value, command, position, name)
% Every spike time of VALUE in one column, train after train, with the
% train each belongs to (1 to COUNT) beside it when asked for: what the
% analyses compute on, in a few calls whatever the number of trains. VALUE
% is a cell array of trains, checked by SPIKE_TRAINS, or a spike-time list,
% checked by CHECKED_LIST.
if iscell(value)
  trains = spike_trains(value, command, position, name);
  count = numel(trains);
  times = vertcat(zeros(0, 1), trains{:});
  if nargout > 1
    train = owner_of(cellfun('numel', trains));
  end
  return;
end
if ~isnumeric(value)
  error(['mdx:' command ':badArgument'], ...
        'bad argument #%d ''%s'' (cell array of spike trains or spike-time list expected, got %s)', ...
        position, name, describe_argument(value));
end
values = checked_list(value, command, position, name);
terminators = values < 0;
keep = ~terminators;
times = values(keep, 1);
if nargout > 1
  count = sum(terminators);
  before = cumsum(terminators);             % at a spike: the trains that ended before it
  train = before(keep, 1) + 1;
end
end
