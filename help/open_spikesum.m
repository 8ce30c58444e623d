%OPEN_SPIKESUM  Make a shot-noise threshold neuron, or a population of them.
%   HANDLE = OPEN_SPIKESUM() makes a neuron and returns its handle, a 1x1
%   uint64. Every input spike of channel c adds
%   the channel's magnitude to its conductance, which decays exponentially
%   with the channel's time constant. When at an input spike the summed
%   conductance reaches the threshold, the neuron fires at that very time,
%   every conductance returns to zero, and input spikes within the dead time
%   after the output spike are ignored. Output spikes thus fall on input
%   spike times.
%
%   HANDLE = OPEN_SPIKESUM('neurons=M threads=T') makes M neurons (1 to
%   1000000) in one handle, stepped on T threads (1 to 256, 1 when absent;
%   a thread takes at least 16 neurons, so fewer neurons use fewer
%   threads). Neuron m gives, frame by frame, exactly what a single neuron
%   with its properties gives when fed the trains its channels read, for
%   every thread count. The neuron reads no other key=value word (seed=
%   and fibres= are refused); a text without any '=' is ignored.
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
%   With neurons=M each is given for all neurons at once: NumChannels,
%   Threshold and dead_time one value for all or M values, one per neuron;
%   SynapseStrength one channel table that every neuron shares (2N values,
%   when every neuron has N channels) or every neuron's table, neuron 1's
%   first (2 x the sum of all channels). A population has one more:
%      Inputs           for each channel of every neuron, neuron 1's first,
%                       the train of the step's input it reads, a whole
%                       number from 1; a train may feed any number of
%                       channels. [] (the default) reads the trains in
%                       channel order, as M single neurons' inputs would be
%                       concatenated. Setting NumChannels clears it.
%
%   Each MDX_STEP takes the frame's N trains one after another, channel 1
%   first, spike times in seconds from the start of the frame, each train
%   ended by -1, and returns one train of output spike times ended by -1.
%   A population takes any list of trains, such as a generator population's
%   output as it comes (see CONVERGENT_WIRING), and returns M trains, neuron 1's
%   first. Trains no channel reads are passed over unchecked.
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
%      cells = open_spikesum('neurons=2');                 % two cells of two channels
%      mdx_config(cells, 'NumChannels', 2, 'SynapseStrength', [0.6 1e-4 0.6 2e-4], ...
%                 'Threshold', 1, 'Inputs', [1 2 2 3]);
%      mdx_begin(cells, 1000, 1e5);
%      out = mdx_step(cells, [1e-3 -1 1.01e-3 -1 -1])     % [1.01e-3; -1; -1]
%      mdx_release(cells);
%
%   Errors (identifier mdx:open_spikesum:<what>):
%      usage        more than one output asked for
%      badArgument  a key=value word other than neurons= and threads=, or a
%                   count out of range
%      outOfMemory  no memory for the neurons ("Allocate Module Runtime Error")
%   MDX_STEP of a population refuses an input that lacks a train a channel
%   reads (mdx:step:inputTooShort, naming the channel and the train).
%
%   See also SPIKESUM_BATCH, CONVERGENT_WIRING, MDX_CONFIG, MDX_BEGIN, MDX_STEP, MDX_RELEASE.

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
%!test
%! cells = open_spikesum ('neurons=2');
%! mdx_config (cells, 'NumChannels', 2, 'SynapseStrength', [0.6 1e-4 0.6 2e-4], 'Threshold', 1, 'Inputs', [1 2 2 3]);
%! mdx_begin (cells, 1000, 1e5);
%! assert (mdx_step (cells, [1e-3 -1 1.01e-3 -1 -1]), [1.01e-3; -1; -1]);
%! mdx_release (cells);
%!error id=mdx:open_spikesum:badArgument open_spikesum ('neurons=2 seed=1');
