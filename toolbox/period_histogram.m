function [counts, centres] = period_histogram(trains, frequency, bins)
%PERIOD_HISTOGRAM  Spikes counted by their phase in the cycle of a stimulus.
%   [COUNTS, CENTRES] = PERIOD_HISTOGRAM(TRAINS, FREQUENCY, BINS) folds every
%   spike time t into one cycle of FREQUENCY, at the phase
%   mod(FREQUENCY * t, 1) in cycles, and counts the phases in BINS equal
%   bins from 0 to 1. COUNTS and CENTRES (the bins' centres, in cycles) are
%   column vectors of BINS rows. All spikes of all trains are pooled.
%   PERIOD_HISTOGRAM(TRAINS, FREQUENCY) uses 32 bins.
%
%   TRAINS is a cell array of spike-time vectors in seconds, or a
%   spike-time list whose trains end with -1. FREQUENCY is in Hz; BINS a
%   whole number from 1 to 2^27.
%
%   Example:
%      [counts, centres] = period_histogram({[0.001; 0.021; 0.031]}, 50, 4)
%      % counts [2; 0; 1; 0]: phases 0.05, 0.05 and 0.55
%
%   Errors (identifier mdx:period_histogram:<what>):
%      usage        not two or three arguments
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list; FREQUENCY is not
%                   a positive finite scalar; BINS is not a whole number
%                   from 1 to 2^27
%
%   See also VECTOR_STRENGTH, TRAIN_PSTH.
if nargin < 2 || nargin > 3
  error('mdx:period_histogram:usage', '[counts, centres] = period_histogram(trains, frequency, bins);');
end
if nargin < 3
  bins = 32;
end
times = flat_trains(trains, 'period_histogram', 1, 'trains');
check_positive(frequency, 'period_histogram', 2, 'frequency', 'Hz');
if ~isa(bins, 'double') || ~isreal(bins) || ~isscalar(bins) || ~(bins >= 1 && bins <= 2^27) || bins ~= floor(bins)
  error('mdx:period_histogram:badArgument', ...
        'bad argument #3 ''bins'' (a whole number from 1 to 2^27 expected, got %s)', describe_argument(bins));
end
phases = mod(frequency * times, 1);
index = min(floor(phases * bins) + 1, bins);
counts = full(sparse(index, 1, 1, bins, 1));   % a sparse matrix sums the ones of equal bins
centres = ((1:bins)' - 0.5) / bins;
end
