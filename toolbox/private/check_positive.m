function check_positive(value, command, position, name, unit)
% Refuses anything but a positive finite real double scalar, naming the
% argument and its unit.
if ~isa(value, 'double') || ~isreal(value) || ~isscalar(value) || issparse(value) || ~(value > 0 && value < Inf)
  error(['mdx:' command ':badArgument'], 'bad argument #%d ''%s'' (positive finite scalar in %s expected, got %s)', ...
        position, name, unit, describe_argument(value));
end
end
