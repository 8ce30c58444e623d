function trains = split_list(spikes, command, position, name)
% The trains of a spike-time list as a 1xK cell of columns, or an error
% mdx:<command>:badArgument naming argument POSITION, NAME.
values = checked_list(spikes, command, position, name);
if isempty(values)
  trains = cell(1, 0);
  return;
end
persistent slices_builtin
if isempty(slices_builtin)
  slices_builtin = exist('cellslices', 'builtin') == 5;
end
ends = find(values < 0);
if slices_builtin
  trains = cellslices(values, [1; ends(1:end - 1) + 1], ends - 1, 1);
else
  trains = mat2cell(values(values >= 0, 1), diff([0; ends]) - 1, 1)';
end
end
