function [levels, mean_rate, sem, count] = rate_level(level, rate)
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
if nargin ~= 2
  error('mdx:rate_level:usage', '[levels, mean_rate, sem, count] = rate_level(level, rate);');
end
check_finite_vector(level, 1, 'level');
check_finite_vector(rate, 2, 'rate');
if numel(level) ~= numel(rate)
  error('mdx:rate_level:badArgument', 'bad argument #2 ''rate'' (%d values, one per level, expected, got %d)', ...
        numel(level), numel(rate));
end
[levels, ~, group] = unique(level(:));
count = accumarray(group, 1);
mean_rate = accumarray(group, rate(:)) ./ count;
squares = accumarray(group, (rate(:) - mean_rate(group)) .^ 2);
sem = zeros(size(levels));
several = count > 1;
sem(several) = sqrt(squares(several) ./ (count(several) - 1)) ./ sqrt(count(several));
end

function check_finite_vector(value, position, name)
if ~isa(value, 'double') || ~isreal(value) || issparse(value) || ~(isvector(value) || isempty(value)) ...
    || ~all(abs(value(:)) < Inf)
  error('mdx:rate_level:badArgument', 'bad argument #%d ''%s'' (real double vector of finite values expected, got %s)', ...
        position, name, describe_argument(value));
end
end
