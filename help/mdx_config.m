%MDX_CONFIG  Set named properties of a module.
%   MDX_CONFIG(HANDLE, NAME1, VALUE1, NAME2, VALUE2, ...) sets each property
%   NAME to its VALUE, pair after pair from left to right; a name given twice
%   is set twice. Names are matched exactly, case included. A last name
%   without a value is ignored. Each pair takes effect at once.
%
%   Arguments:
%      HANDLE  the 1x1 uint64 handle that a loader returned
%      NAME    a property name, a character array of at most 999 characters
%      VALUE   a real double array holding at least as many values as the
%              property takes
%
%   Properties of the shot-noise neuron (OPEN_SPIKESUM):
%      NumChannels      number N of input channels, whole, at least 1
%                       (default 1). It clears every channel's magnitude and
%                       time constant: set SynapseStrength after it, or
%                       MDX_STEP refuses to run. Change it between
%                       MDX_FINISH and MDX_BEGIN.
%      SynapseStrength  2N values: channel 1's magnitude (the conductance
%                       step of one input spike, in siemens or in units of
%                       the threshold) and time constant (seconds, above 0;
%                       Inf for a channel that never decays), then channel
%                       2's, and so on (default [20e-9 100e-6])
%      Threshold        summed conductance at which the neuron fires, in
%                       siemens (default 30e-9); set it to 1 to give the
%                       magnitudes in units of the threshold
%      dead_time        seconds after an output spike during which input
%                       spikes are ignored (default 0.7e-3)
%   Properties of the refractory generator (OPEN_REFGEN):
%      spont            spontaneous rate in spikes per second (default 50);
%                       it sets the spike history at the next MDX_BEGIN
%      Repetition       trains per frame, rounded to a whole number, halves
%                       up (default 1); 0 or less gives no train
%   The Poisson generator (OPEN_POISSGEN) has no properties.
%
%   Example:
%      n = open_spikesum();
%      mdx_config(n, 'NumChannels', 2, 'SynapseStrength', [0.6 1e-4 0.6 2e-4], ...
%                 'Threshold', 1, 'dead_time', 1e-3);
%      mdx_release(n);
%
%   Errors (identifier mdx:config:<what>); the pairs before the one that
%   failed stay set:
%      usage        fewer than three arguments, or an output asked for
%      badHandle    HANDLE is not a 1x1 uint64 array
%      deadHandle   HANDLE was released, its loader was cleared, or no
%                   loader of this process made it
%      badName      a NAME is not a character array ("PropertyName must be
%                   a string.")
%      nameTooLong  a NAME has more than 999 characters
%      badArgument  a VALUE is not a real double array, or holds fewer
%                   values than its property takes
%      outOfMemory  no memory for a copy of a VALUE, or for the module
%   Warnings; the command goes on with the next pair:
%      mdx:config:noProperties     the module has no properties; nothing is set
%      mdx:config:unknownProperty  the module has no property of that NAME
%                                  (or NAME holds a NUL character)
%      mdx:config:valueRefused     the module refused the VALUE and kept the
%                                  old one (a time constant that is not above
%                                  0, fewer than one channel, a NaN, a number
%                                  too large)
%      mdx:config:extraValues      a VALUE holds more values than its
%                                  property uses: the first ones are set
%   The first two read "This module doesn't support this Property." and then, where
%   the module can tell, why, in parentheses: for an unknown NAME the
%   closest name the module has, or all its names; for a refused VALUE what
%   the property accepts and what it keeps, e.g.
%      (NumChannels 0 refused: a whole number from 1 to 2147483647
%      expected; NumChannels stays 1)
%
%   See also MDX_BEGIN, OPEN_SPIKESUM, OPEN_REFGEN.

%!shared n, g
%! n = open_spikesum ();
%! g = open_poissgen ('seed=1');
%!test
%! mdx_config (n, 'NumChannels', 2, 'SynapseStrength', [0.6 1e-4 0.6 2e-4], 'Threshold', 1);
%! mdx_begin (n, 1000, 1e5);
%! assert (mdx_step (n, [1e-3 1.02e-3 -1  1.01e-3 -1]), [1.01e-3; -1], 1e-12);
%!warning id=mdx:config:valueRefused mdx_config (n, 'NumChannels', 0);
%!warning id=mdx:config:unknownProperty mdx_config (n, 'NoSuchProperty', 1);
%!warning id=mdx:config:noProperties mdx_config (g, 'spont', 10);
%!error id=mdx:config:badName mdx_config (n, 7, 1)
%!error id=mdx:config:badArgument mdx_config (n, 'Threshold', 'high')
%!error id=mdx:config:usage mdx_config (n, 'Threshold')
%!test
%! mdx_release (n);
%! mdx_release (g);
%!error id=mdx:config:deadHandle mdx_config (n, 'Threshold', 1)
