function [index, on_edge] = bin_of(times, width)
% The bin that holds each time when bin k holds (k-1)*WIDTH <= t < k*WIDTH:
% floor(t / WIDTH) + 1, except that a time within 4 units in the last place
% of an edge k*WIDTH counts as on that edge, so that edges written in
% decimal (0.3 for bins of 0.1 s, which 3 * 0.1 misses by one unit) hold
% what was written there. Times elsewhere are binned exactly: their
% quotient is too far from a whole number for rounding to cross it.
nearest = round(times / width);
on_edge = abs(times - nearest * width) <= 4 * eps(nearest * width);
index = floor(times / width) + 1;
index(on_edge) = nearest(on_edge) + 1;
end
