%ISI_CV  Coefficient of variation of the intervals between spikes.
%   [CV, MEAN_INTERVAL, INTERVALS] = ISI_CV(TRAINS) pools the interspike
%   intervals within each train (none spans two trains) and returns their
%   standard deviation over their mean: 0 for a regular train, near 1 for a
%   Poisson train, below 1 where refractoriness evens the intervals out.
%   The standard deviation is the sample one (normalised by N - 1).
%   MEAN_INTERVAL is in seconds; INTERVALS holds the intervals. With fewer
%   than two intervals, CV is NaN.
%
%   TRAINS is a cell array of spike-time vectors in seconds, or a
%   spike-time list whose trains end with -1. Each train's times must not
%   go backwards.
%
%   Example:
%      cv = isi_cv({[0 1 3 6]'})     % intervals 1, 2, 3: CV 0.5
%
%   Errors (identifier mdx:isi_cv:<what>):
%      usage        not exactly one argument
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list, or a train goes
%                   backwards
%
%   See also ISI_HISTOGRAM, FANO_FACTOR.

%!test
%! [cv, mean_interval, intervals] = isi_cv ({[0 1 3 6]'});
%! assert (cv, 0.5, 1e-15);
%! assert (mean_interval, 2);
%! assert (intervals, [1; 2; 3]);
%!test
%! % No interval spans two trains: 1, 2 and 3 again.
%! assert (isi_cv ([0 1 3 -1 5 8 -1]), 0.5, 1e-15);
%!test
%! assert (isnan (isi_cv ({[0 1]})));
%!error <go backwards> isi_cv ({[1 0]})
