function text = describe_argument(array)
% What came instead of what a utility wanted: "3x3 char", "1x1 double -0.5".
shape = sprintf('%dx', size(array));
kind = class(array);
if isnumeric(array) && ~isreal(array)
  kind = ['complex ' kind];
elseif issparse(array)
  kind = ['sparse ' kind];
end
text = [shape(1:end - 1) ' ' kind];
if isnumeric(array) && isreal(array) && isscalar(array)
  text = sprintf('%s %g', text, array);
end
end
