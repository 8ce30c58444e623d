%TRAIN_PSTH  Peri-stimulus time histogram of spike trains.
%   [RATE, CENTRES, COUNTS] = TRAIN_PSTH(TRAINS, BIN_WIDTH, DURATION) counts
%   the spikes of all TRAINS in bins of BIN_WIDTH seconds that cover 0 to
%   DURATION seconds, and returns three column vectors with one row per bin:
%      RATE     the mean discharge rate in the bin, in spikes per second per
%               train: COUNTS divided by the number of trains and the bin's
%               width
%      CENTRES  the bin's centre, in seconds
%      COUNTS   the number of spikes in the bin, all trains together
%
%   TRAINS is a cell array of spike-time vectors in seconds (as SPLIT_TRAINS
%   gives), or a spike-time list whose trains end with -1, which is split
%   first. Bin k holds the spikes at times t with (k-1)*BIN_WIDTH <= t <
%   k*BIN_WIDTH, edges taken as written: with bins of 0.1 s a spike at
%   0.3 s falls in bin 4, and a DURATION of 0.3 s makes 3 bins, whatever
%   the rounding of 0.3 / 0.1 (a time within 4 units in the last place of
%   an edge is on it; every other time is binned exactly). Spikes before 0 or at DURATION and later are
%   not counted. When DURATION is not a whole number of bins the last bin
%   ends at DURATION, and its rate is taken over its shorter width.
%
%   Example:
%      g = open_refgen('seed=1');
%      mdx_config(g, 'Repetition', 50);
%      mdx_begin(g, 1000, 1e5);                  % frames of 10 ms
%      rate_in = 100 + 80 * sin(2 * pi * 50 * (0:999) / 1e5);
%      [rate, centres] = train_psth(mdx_step(g, rate_in), 1e-3, 0.01);
%      plot(1e3 * centres, rate);                % spikes/s against ms
%      mdx_release(g);
%
%   Errors (identifier mdx:train_psth:<what>):
%      usage        not exactly three arguments
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list, or holds no
%                   train; BIN_WIDTH or DURATION is not a positive finite
%                   scalar
%      tooManyBins  DURATION holds more than 2^27 bins of BIN_WIDTH
%
%   See also SPLIT_TRAINS, MDX_STEP, PERIOD_HISTOGRAM, ISI_HISTOGRAM.

%!test
%! % Bins of 0.1 s: a spike at 0.3 s falls in bin 4, and 0.3 s makes 3 bins.
%! [rate, centres, counts] = train_psth ({[0.05 0.3], 0.15}, 0.1, 0.4);
%! assert (counts, [1; 1; 0; 1]);
%! assert (rate, [5; 5; 0; 5], 1e-12);
%! assert (centres, [0.05; 0.15; 0.25; 0.35], 1e-15);
%! assert (numel (train_psth ({0.1}, 0.1, 0.3)), 3);
%!test
%! % A last bin shorter than BIN_WIDTH: its rate over its own width.
%! [rate, centres, counts] = train_psth ([0.26 -1], 0.1, 0.3 + 0.05);
%! assert (counts, [0; 0; 1; 0]);
%! assert (centres(4), 0.325, 1e-15);
%!error <bins can be held> train_psth ({0.1}, 1e-12, 1)
