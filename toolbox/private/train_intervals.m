function intervals = train_intervals(trains)
% The intervals between successive spikes within each train, pooled in one
% column: no interval spans two trains.
pieces = cellfun(@diff, trains, 'UniformOutput', false);
intervals = vertcat(zeros(0, 1), pieces{:});
end
