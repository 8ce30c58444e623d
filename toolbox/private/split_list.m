function trains = split_list(spikes, command, position, name)
% The trains of a spike-time list as a 1xK cell of columns, or an error
% mdx:<command>:badArgument naming argument POSITION, NAME.
values = checked_list(spikes, command, position, name);
if isempty(values)
  trains = cell(1, 0);
  return;
end
ends = find(values < 0);
trains = column_slices(values, [1; ends(1:end - 1) + 1], ends - 1);
end
