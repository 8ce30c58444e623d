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

%!test
%! [counts, centres] = period_histogram ({[0.001; 0.021; 0.031]}, 50, 4);
%! assert (counts, [2; 0; 1; 0]);
%! assert (centres, [0.125; 0.375; 0.625; 0.875]);
%!test
%! assert (size (period_histogram ([0.001 -1], 50)), [32 1]);
%!error <whole number> period_histogram ({0.1}, 50, 2.5)
