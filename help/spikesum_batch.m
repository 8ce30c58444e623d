%SPIKESUM_BATCH  Run a shot-noise neuron once over a whole input.
%   SPIKETIME = SPIKESUM_BATCH(SPIKE_IN, N, PARA, TDRES, DUR)
%   SPIKETIME = SPIKESUM_BATCH(SPIKE_IN, N, PARA, TDRES, DUR, DEAD_TIME)
%   runs the neuron of OPEN_SPIKESUM, with its threshold at 1, over the whole
%   input as one frame, and returns its output spike times. It gives the
%   same spikes as that neuron driven frame by frame with Threshold 1, and
%   keeps nothing between calls.
%
%   Arguments:
%      SPIKE_IN   N spike trains one after another, each a run of spike
%                 times in seconds from 0 that never go back (equal times
%                 are fine), ended by -1; an empty train is a lone -1. Two
%                 channels: [1e-3 5e-3 -1 3.5e-3 -1]
%      N          number of input channels, a whole number of at least 1
%      PARA       2xN real array (2N values): per channel its magnitude, in
%                 units of the threshold, then its time constant in seconds
%                 (positive)
%      TDRES      time resolution in seconds, positive
%      DUR        duration in seconds, rounded to a whole number of TDRES,
%                 halves up; spike times should lie in [0, DUR]
%      DEAD_TIME  seconds after an output spike during which input spikes
%                 are ignored; 0 when absent, not the 0.7e-3 default of
%                 OPEN_SPIKESUM
%
%   Output: SPIKETIME, a column of output spike times in seconds in firing
%   order, ended by -1 (just -1 when the neuron never fires).
%
%   Called with a number of arguments other than 5 or 6 it prints its usage
%   text and returns nothing; when a result was asked for, it then raises
%   mdx:spikesum_batch:usage.
%
%   Example:
%      spike_in = [1e-3 1.02e-3 -1  1.01e-3 -1];        % two channels
%      para = [0.6 0.6; 1e-4 2e-4];                      % magnitudes; time constants
%      spiketime = spikesum_batch(spike_in, 2, para, 1e-5, 0.01, 0.7e-3)   % [1.01e-3; -1]
%
%   Errors (identifier mdx:spikesum_batch:<what>):
%      usage          not 5 or 6 arguments, with a result asked for (after
%                     the usage text)
%      badArgument    an argument is not of the form above: SPIKE_IN not a
%                     real double array or holding NaN or Inf, N not a whole
%                     number of at least 1, PARA with fewer than 2N values or
%                     a time constant that is not positive, TDRES not
%                     positive, DUR negative or too many samples long,
%                     DEAD_TIME not finite
%      inputTooShort  SPIKE_IN holds fewer than N trains ended by -1
%      notOrdered     a spike time in SPIKE_IN below the one before it in
%                     its train; the message names the element and the train
%      outOfMemory    no memory for the neuron or its output
%      interrupted    Ctrl-C stopped the run soon after; nothing is returned
%
%   See also OPEN_SPIKESUM, SPLIT_TRAINS.

%!assert (spikesum_batch ([1e-3 1.02e-3 -1  1.01e-3 -1], 2, [0.6 0.6; 1e-4 2e-4], 1e-5, 0.01, 0.7e-3), [1.01e-3; -1], 1e-12)
%!assert (spikesum_batch (-1, 1, [1 1e-3], 1e-4, 1e-2), -1)
%!error id=mdx:spikesum_batch:inputTooShort spikesum_batch ([1e-3 -1], 2, [1 1; 1e-3 1e-3], 1e-5, 0.01)
%!error id=mdx:spikesum_batch:notOrdered spikesum_batch ([2e-3 1e-3 -1], 1, [1 1e-3], 1e-5, 0.01)
%!error id=mdx:spikesum_batch:badArgument spikesum_batch ([1e-3 -1], 0, [1 1e-3], 1e-5, 0.01)
%!error id=mdx:spikesum_batch:usage evalc ('x = spikesum_batch ([1e-3 -1], 1);')
