function intervals = interval_argument(trains, command)
% The interspike intervals of argument 1 in one column, within each train
% only (none spans two trains); refused when a train goes backwards.
[times, train] = flat_trains(trains, command, 1, 'trains');
intervals = diff(times);
intervals = intervals(diff(train) == 0);
backwards = find(intervals < 0, 1);
if ~isempty(backwards)
  error(['mdx:' command ':badArgument'], ...
        'bad argument #1 ''trains'' (spike times that do not go backwards expected, got an interval of %g s)', ...
        intervals(backwards));
end
end
