%OPEN_SPIKESUM  Make a shot-noise threshold neuron with N input channels.
%   HANDLE = OPEN_SPIKESUM() makes a neuron and returns its handle, a 1x1
%   uint64. Every input spike of channel c adds
%   the channel's magnitude to its conductance, which decays exponentially
%   with the channel's time constant. When at an input spike the summed
%   conductance reaches the threshold, the neuron fires at that very time,
%   every conductance returns to zero, and input spikes within the dead time
%   after the output spike are ignored. Output spikes thus fall on input
%   spike times. The neuron reads no key=value words: a text without any
%   '=' is ignored, one with an '=' is refused.
%
%   Properties (set with MDX_CONFIG; NumChannels first, it clears the
%   channels):
%      NumChannels      N, the number of input channels (default 1)
%      SynapseStrength  per channel its magnitude (siemens, or units of the
%                       threshold) then its time constant in seconds
%                       (above 0; Inf for a channel that never decays), 2N
%                       values (default [20e-9 100e-6])
%      Threshold        siemens (default 30e-9)
%      dead_time        seconds (default 0.7e-3)
%
%   Each MDX_STEP takes the frame's N trains one after another, channel 1
%   first, spike times in seconds from the start of the frame, each train
%   ended by -1, and returns one train of output spike times ended by -1.
%   Conductances decay across frame borders: MDX_BEGIN's frame size and
%   sample rate fix the frame duration.
%
%   Example:
%      n = open_spikesum();
%      mdx_config(n, 'NumChannels', 2, 'SynapseStrength', [0.6 1e-4 0.6 2e-4], 'Threshold', 1);
%      mdx_begin(n, 1000, 1e5);                            % frames of 10 ms
%      out = mdx_step(n, [1e-3 1.02e-3 -1  1.01e-3 -1])    % [1.01e-3; -1]
%      mdx_finish(n);
%      mdx_release(n);
%
%   Errors (identifier mdx:open_spikesum:<what>):
%      usage        more than one output asked for
%      badArgument  a text holding '=': the neuron reads no key=value words
%      outOfMemory  no memory for the neuron ("Allocate Module Runtime Error")
%
%   See also SPIKESUM_BATCH, MDX_CONFIG, MDX_BEGIN, MDX_STEP, MDX_RELEASE.

%!test
%! n = open_spikesum ();
%! assert (class (n), 'uint64');
%! assert (size (n), [1 1]);
%! mdx_config (n, 'NumChannels', 1, 'SynapseStrength', [1 1e-3], 'Threshold', 1);
%! mdx_begin (n, 1000, 1e5);
%! ## A lone input of the threshold's size fires the neuron at once.
%! assert (mdx_step (n, [2e-3 -1]), [2e-3; -1]);
%! mdx_release (n);
%!error id=mdx:open_spikesum:usage [a, b] = open_spikesum ();
