%RATE_LEVEL  Rate-level function: mean discharge rate at each stimulus level.
%   [LEVELS, MEAN_RATE, SEM, COUNT] = RATE_LEVEL(LEVEL, RATE) groups the
%   rates of a sweep by the level each was measured at: LEVELS holds the
%   distinct levels in increasing order, MEAN_RATE the mean of their rates,
%   SEM its standard error (sample standard deviation over sqrt(COUNT); 0
%   for a single rate) and COUNT how many rates each level had. All four
%   are column vectors with one row per level.
%
%   LEVEL and RATE are real double vectors of the same length, one element
%   per task (or fibre) of the sweep, e.g. the level in dB and the rate in
%   spikes per second that MDX_SWEEP's tasks returned. The rates of fibres
%   of different kinds give a rate-level function per kind when passed
%   kind by kind.
%
%   Example:
%      [levels, rates] = rate_level([0 10 10 0 20], [5 40 44 7 80])
%      % levels [0; 10; 20], rates [6; 42; 80]
%
%   Errors (identifier mdx:rate_level:<what>):
%      usage        not exactly two arguments
%      badArgument  LEVEL or RATE is not a real double vector of finite
%                   values, or their lengths differ
%
%   See also MDX_SWEEP, TRAIN_RATE.

%!test
%! [levels, mean_rate, sem, count] = rate_level ([0 10 10 0 20], [5 40 44 7 80]);
%! assert (levels, [0; 10; 20]);
%! assert (mean_rate, [6; 42; 80]);
%! assert (sem, [1; 2; 0], 1e-12);
%! assert (count, [2; 2; 1]);
%!error <one per level> rate_level ([0 10], [1 2 3])
