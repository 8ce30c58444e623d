%ISI_HISTOGRAM  Histogram of the intervals between successive spikes.
%   [COUNTS, CENTRES, INTERVALS] = ISI_HISTOGRAM(TRAINS, BIN_WIDTH, LONGEST)
%   takes the interspike intervals within each train (never from the last
%   spike of one train to the first of the next) and counts them in bins of
%   BIN_WIDTH seconds from 0 to LONGEST, binned as TRAIN_PSTH bins times.
%   COUNTS and CENTRES (seconds) are column vectors with one row per bin;
%   INTERVALS holds every interval, LONGEST and above included, in seconds.
%
%   TRAINS is a cell array of spike-time vectors in seconds, or a
%   spike-time list whose trains end with -1. Each train's times must not
%   go backwards.
%
%   Example:
%      [counts, centres] = isi_histogram({[0 1 3 6]', [0 2]'}, 1, 4)
%      % intervals 1, 2, 3 and 2: counts [0; 1; 2; 1]
%
%   Errors (identifier mdx:isi_histogram:<what>):
%      usage        not exactly three arguments
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list, or a train goes
%                   backwards; BIN_WIDTH or LONGEST is not a positive
%                   finite scalar
%      tooManyBins  LONGEST holds more than 2^27 bins of BIN_WIDTH
%
%   See also ISI_CV, TRAIN_PSTH.

%!test
%! [counts, centres, intervals] = isi_histogram ({[0 1 3 6]', [0 2]'}, 1, 4);
%! assert (counts, [0; 1; 2; 1]);
%! assert (centres, [0.5; 1.5; 2.5; 3.5]);
%! assert (intervals, [1; 2; 3; 2]);
%!test
%! % The last bin ends at LONGEST; an interval at LONGEST is not counted.
%! [counts, centres] = isi_histogram ({[0 1 3.5]}, 1, 2.5);
%! assert (counts, [0; 1; 0]);
%! assert (centres, [0.5; 1.5; 2.25]);
%!error <go backwards> isi_histogram ({[0.2 0.1]}, 0.1, 1)
%!error <bins can be held> isi_histogram ({[0 1]}, 1e-12, 1)
