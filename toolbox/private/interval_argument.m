function intervals = interval_argument(trains, command)
% The interspike intervals of argument 1, refused when a train goes
% backwards.
intervals = train_intervals(spike_trains(trains, command, 1, 'trains'));
backwards = find(intervals < 0, 1);
if ~isempty(backwards)
  error(['mdx:' command ':badArgument'], ...
        'bad argument #1 ''trains'' (spike times that do not go backwards expected, got an interval of %g s)', ...
        intervals(backwards));
end
end
