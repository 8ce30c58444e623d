%TRAIN_RATE  Discharge rate of spike trains over a window.
%   [RATE, PER_TRAIN] = TRAIN_RATE(TRAINS, WINDOW) counts the spikes of
%   each train at times t with WINDOW(1) <= t < WINDOW(2) and divides by
%   the window's length: PER_TRAIN is a 1xK row of rates in spikes per
%   second, one per train, and RATE their mean.
%
%   TRAINS is a cell array of spike-time vectors in seconds (as
%   SPLIT_TRAINS or JOIN_FRAMES give), or a spike-time list whose trains
%   end with -1. WINDOW is [start stop] in seconds, start < stop.
%
%   Example:
%      trains = {[0.01; 0.02; 0.5], 0.3};
%      rate = train_rate(trains, [0 1])          % 2 spikes/s
%      [~, per_train] = train_rate(trains, [0 0.1])   % [20 0]
%
%   Errors (identifier mdx:train_rate:<what>):
%      usage        not exactly two arguments
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list, or holds no
%                   train; WINDOW is not two finite increasing times
%
%   See also TRAIN_PSTH, RATE_LEVEL, JOIN_FRAMES.

%!test
%! [rate, per_train] = train_rate({[0.01; 0.02; 0.5], 0.3}, [0 0.1]);
%! assert (per_train, [20 0]);
%! assert (rate, 10);
%!test
%! assert (train_rate([0.2 -1 0.4 0.6 -1], [0 1]), 1.5);
%!error <at least one train> train_rate ({}, [0 1])
%!error <start < stop> train_rate ({0.1}, [1 0])
