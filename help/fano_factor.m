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

%!test
%! [factor, counts] = fano_factor ({[0.1 0.2 0.6]', [0.7 0.8]'}, 0.5, 1);
%! assert (counts, [2 0; 1 2]);
%! assert (factor, var ([2 1 0 2]) / mean ([2 1 0 2]), 1e-12);
%!test
%! % Equal counts: no variance; a last piece shorter than WINDOW is left out.
%! [factor, counts] = fano_factor ({[0 0.5 1.2], [0.1 0.6]}, 0.5, 1.3);
%! assert (factor, 0);
%! assert (counts, [1 1; 1 1]);
%!error <at least one window> fano_factor ({0.1}, 1, 0.5)
