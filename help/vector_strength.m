%VECTOR_STRENGTH  Phase locking of spikes to a periodic stimulus.
%   [STRENGTH, P_VALUE, PHASE, SPIKES] = VECTOR_STRENGTH(TRAINS, FREQUENCY)
%   treats every spike at time t as a unit vector at the angle
%   2*pi*FREQUENCY*t and returns the length of their mean: STRENGTH is 1
%   when every spike falls at the same phase of the cycle, near 0 when the
%   phases spread evenly. All spikes of all trains are pooled.
%      P_VALUE  the Rayleigh test's probability of a STRENGTH this large
%               from SPIKES spikes of uniformly spread phases (Zar's
%               approximation, exp(sqrt(1 + 4n + 4(n^2 - R^2)) - (1 + 2n))
%               with n spikes and R = n * STRENGTH); below 0.001 the
%               locking is significant by the usual criterion
%      PHASE    the mean phase, in cycles from 0 to 1
%      SPIKES   the number of spikes pooled
%   Without spikes, STRENGTH is 0, P_VALUE 1 and PHASE NaN.
%
%   TRAINS is a cell array of spike-time vectors in seconds, or a
%   spike-time list whose trains end with -1. FREQUENCY is in Hz.
%
%   Example:
%      locked = {(0:99)' / 50 + 0.004};          % one spike per 50 Hz cycle
%      [strength, p] = vector_strength(locked, 50)   % 1 and about 3e-79
%
%   Errors (identifier mdx:vector_strength:<what>):
%      usage        not exactly two arguments
%      badArgument  TRAINS is neither a cell array of real double vectors
%                   of finite times nor a spike-time list; FREQUENCY is not
%                   a positive finite scalar
%
%   See also PERIOD_HISTOGRAM, ISI_HISTOGRAM.

%!test
%! [strength, p_value, phase, spikes] = vector_strength ({(0:99)' / 50 + 0.005}, 50);
%! assert (strength, 1, 1e-12);
%! assert (p_value < 1e-70);
%! assert (phase, 0.25, 1e-9);
%! assert (spikes, 100);
%!test
%! [strength, p_value, phase, spikes] = vector_strength ({[]}, 50);
%! assert ({strength, p_value, isnan(phase), spikes}, {0, 1, true, 0});
%!test
%! % Two spikes half a cycle apart cancel.
%! assert (vector_strength ([0 0.01 -1], 50), 0, 1e-12);
%!error <positive finite scalar> vector_strength ({0.1}, 0)
