function trains = spike_trains(value, command, position, name)
% The cell array VALUE of trains as a 1xK cell of columns, once each train
% is known to be a real double vector of finite times (as SPLIT_TRAINS
% gives them); anything else is refused as mdx:<command>:badArgument naming
% argument POSITION. The checks look at all trains at once: a frame of a
% hundred trains costs a few calls, not a hundred.
trains = reshape(value, 1, []);
if isempty(trains)
  return;
end
rows = cellfun('size', trains, 1);
columns = cellfun('size', trains, 2);
shaped = cellfun('ndims', trains) == 2 & (rows <= 1 | columns <= 1);
bad = find(~(cellfun('isclass', trains, 'double') & cellfun('isreal', trains) & shaped), 1);
if isempty(bad)
  for k = find(rows == 1 & columns > 1)
    trains{k} = trains{k}.';
  end
  for k = find((rows == 0 | columns == 0) & columns ~= 1)   % empty, but not yet 0x1
    trains{k} = zeros(0, 1);
  end
  times = vertcat(trains{:});
  total = sum(times);
  if issparse(times) || isnan(total) || abs(total) == Inf
    bad = first_unfit(trains);
  end
end
if ~isempty(bad)
  error(['mdx:' command ':badArgument'], ...
        'bad argument #%d ''%s'' (real double vector of finite times expected in cell %d, got %s)', ...
        position, name, bad, describe_argument(value{bad}));
end
end

function bad = first_unfit(trains)
% The first train that is sparse or holds a time that is not finite; none
% when only the sum of large times overflowed.
bad = [];
for k = 1:numel(trains)
  if issparse(trains{k}) || ~all(abs(trains{k}) < Inf)
    bad = k;
    return;
  end
end
end
