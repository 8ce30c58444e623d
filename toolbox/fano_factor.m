function [factor, counts] = fano_factor(trains, window, duration)
%FANO_FACTOR  Variance over mean of spike counts in counting windows.
%   [FACTOR, COUNTS] = FANO_FACTOR(TRAINS, WINDOW, DURATION) cuts 0 to
%   DURATION seconds of every train into consecutive windows of WINDOW
%   seconds (a last piece shorter than WINDOW is left out), counts the
%   spikes in each and returns the counts' sample variance (normalised by
%   N - 1) over their mean: 1 for a Poisson process, below 1 for more
%   regular trains. COUNTS is a windows x trains matrix. With fewer than
%   two windows in all, or no spike, FACTOR is NaN.
%
%   TRAINS is a cell array of spike-time vectors in seconds, or a
%   spike-time list whose trains end with -1. Windows are binned as
%   TRAIN_PSTH bins times.
%
%   Example:
%      factor = fano_factor({[0.1 0.2 0.6]', [0.7 0.8]'}, 0.5, 1)   % counts 2 1 0 2: 0.73
%
%   Errors (identifier mdx:fano_factor:<what>):
%      usage        not exactly three arguments
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list, or holds no
%                   train; WINDOW or DURATION is not a positive finite
%                   scalar, or DURATION is shorter than WINDOW
%      tooManyBins  DURATION holds more than 2^27 windows
%
%   See also ISI_CV, TRAIN_PSTH.
if nargin ~= 3
  error('mdx:fano_factor:usage', '[factor, counts] = fano_factor(trains, window, duration);');
end
[times, train, count] = flat_trains(trains, 'fano_factor', 1, 'trains');
if count == 0
  error('mdx:fano_factor:badArgument', 'bad argument #1 ''trains'' (at least one train expected, got none)');
end
check_positive(window, 'fano_factor', 2, 'window', 'seconds');
check_positive(duration, 'fano_factor', 3, 'duration', 'seconds');
windows = bin_of(duration, window) - 1;   % whole windows only, ending at or before DURATION
if windows < 1
  error('mdx:fano_factor:badArgument', ...
        'bad argument #3 ''duration'' (at least one window of %g s expected, got %g s)', window, duration);
end
bin_count(windows * window, window, 'fano_factor', 2^27);
counted = times >= 0;
index = bin_of(times(counted), window);
within = index <= windows;
train = train(counted);
counts = full(sparse(index(within), train(within), 1, windows, count));   % sums the ones of each window
values = counts(:);
mean_count = sum(values) / numel(values);
if numel(values) < 2 || mean_count == 0
  factor = NaN;
else
  factor = sum((values - mean_count) .^ 2) / (numel(values) - 1) / mean_count;
end
end
