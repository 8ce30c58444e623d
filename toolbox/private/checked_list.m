function values = checked_list(spikes, command, position, name)
% SPIKES as a column, once it is known to be a spike-time list: real
% doubles, finite times, a terminator last (when not empty); else an error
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
if ~isempty(values) && values(end) >= 0
  error(['mdx:' command ':badArgument'], 'bad argument #%d ''%s'' (a list ending with -1 expected, got %g last)', ...
        position, name, values(end));
end
end
