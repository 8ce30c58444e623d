function pieces = column_slices(values, starts, stops)
% VALUES(STARTS(k):STOPS(k)) for every k, as a 1xK cell of columns (0x1
% where STOPS(k) < STARTS(k)): Octave's cellslices in one call, a loop in
% MATLAB, which has no such function.
persistent slices_builtin
if isempty(slices_builtin)
  slices_builtin = exist('cellslices', 'builtin') == 5;
end
if slices_builtin
  pieces = reshape(cellslices(values, starts, stops, 1), 1, []);
else
  pieces = arrayfun(@(first, last) values(first:last, 1), starts(:)', stops(:)', 'UniformOutput', false);
end
end
