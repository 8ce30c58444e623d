function [rate, per_train] = train_rate(trains, window)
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
if nargin ~= 2
  error('mdx:train_rate:usage', '[rate, per_train] = train_rate(trains, window);');
end
[times, train, count] = flat_trains(trains, 'train_rate', 1, 'trains');
if count == 0
  error('mdx:train_rate:badArgument', 'bad argument #1 ''trains'' (at least one train expected, got none)');
end
if ~isa(window, 'double') || ~isreal(window) || numel(window) ~= 2 || issparse(window) ...
    || ~all(abs(window) < Inf) || ~(window(1) < window(2))
  error('mdx:train_rate:badArgument', ...
        'bad argument #2 ''window'' ([start stop] in seconds, start < stop, expected, got %s)', describe_argument(window));
end
inside = times >= window(1) & times < window(2);
% A sparse matrix sums the ones of each train.
per_train = full(sparse(1, train(inside), 1, 1, count)) / (window(2) - window(1));
rate = sum(per_train) / count;
end
