function trains = split_list(spikes, command, position, name)
% The trains of a spike-time list as a 1xK cell of columns, or an error
% mdx:<command>:badArgument naming argument POSITION, NAME.
if ~isa(spikes, 'double') || ~isreal(spikes) || issparse(spikes)
  error(['mdx:' command ':badArgument'], 'bad argument #%d ''%s'' (real double array expected, got %s)', ...
        position, name, describe_argument(spikes));
end
values = spikes(:);
% One sum finds NaN and +Inf at once (-Inf is a terminator); only a sum that
% says so is looked at element by element.
total = sum(values);
if isnan(total) || total == Inf
  not_finite = find(isnan(values) | values == Inf, 1);
  if ~isempty(not_finite)
    error(['mdx:' command ':badArgument'], 'bad argument #%d ''%s'' (finite spike times expected, got %g at element %d)', ...
          position, name, values(not_finite), not_finite);
  end
end
if isempty(values)
  trains = cell(1, 0);
  return;
end
if values(end) >= 0
  error(['mdx:' command ':badArgument'], 'bad argument #%d ''%s'' (a list ending with -1 expected, got %g last)', ...
        position, name, values(end));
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
