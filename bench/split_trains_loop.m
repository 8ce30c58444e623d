function trains = split_trains_loop(spikes)
% The spike-time list split train by train in a loop, as split_trains did
% before it sliced the list in one call: the benchmark's reference.
values = spikes(:);
ends = find(values < 0);
starts = [1; ends(1:end - 1) + 1];
trains = cell(1, numel(ends));
for k = 1:numel(ends)
  trains{k} = values(starts(k):ends(k) - 1, 1);
end
end
