%MDX_STEP  Process one frame of a module.
%   SIGNAL_OUT = MDX_STEP(HANDLE, SIGNAL_IN) hands one frame of input to the
%   module behind HANDLE and returns what the module made of it as a column.
%   SIGNAL_OUT = MDX_STEP(HANDLE, SIGNAL_IN, NCOLS) returns the same values as
%   NCOLS columns, filled in column-major order; when their count is not a
%   multiple of NCOLS the unused cells of the last row hold -1.
%
%   Call MDX_BEGIN first, then MDX_STEP once per frame.
%
%   Arguments:
%      HANDLE     the 1x1 uint64 handle that a loader returned
%      SIGNAL_IN  a real double array, read in column-major order:
%                 - refractory or Poisson generator: at least FRAME_SIZE
%                   finite rate samples, in spikes per second, one per sample
%                   period; values past FRAME_SIZE are not read. A generator
%                   of K > 1 fibres takes such a vector (a row or a column)
%                   as the rate every fibre shares, or a matrix of K columns
%                   of at least FRAME_SIZE rows, one column per fibre
%                 - shot-noise neuron: NumChannels spike trains one after
%                   another, channel 1 first, each a run of spike times in
%                   seconds from the start of the frame that never go back
%                   (equal times are fine), ended by -1 (an empty train is a
%                   lone -1)
%      NCOLS      number of output columns, rounded to the nearest whole
%                 number (halves up), from 1 to 2^27; 1 when absent
%
%   Output: spike times in seconds from the start of this frame, each train
%   ended by -1. The refractory generator gives Repetition trains per frame,
%   the Poisson generator and the neuron one train each. A generator of K
%   fibres gives them fibre by fibre: fibre 1's trains, then fibre 2's, and
%   so on; SPLIT_TRAINS keeps that order.
%
%   Example:
%      n = open_spikesum();
%      mdx_config(n, 'NumChannels', 2, 'SynapseStrength', [0.6 1e-4 0.6 2e-4], 'Threshold', 1);
%      mdx_begin(n, 1000, 1e5);                        % frames of 10 ms
%      out = mdx_step(n, [1e-3 1.02e-3 -1  1.01e-3 -1])   % [1.01e-3; -1]
%      mdx_release(n);
%
%      p = open_poissgen('seed=1 fibres=3');
%      mdx_begin(p, 1000, 1e5);
%      out = mdx_step(p, [100 200 400] .* ones(1000, 3));  % a column each
%      split_trains(out)                                 % 1x3: fibres 1, 2, 3
%      mdx_release(p);
%
%   Errors (identifier mdx:step:<what>):
%      usage          not two or three arguments, or more than one output
%                     asked for
%      badHandle      HANDLE is not a 1x1 uint64 array
%      deadHandle     HANDLE was released, its loader was cleared, or no
%                     loader of this process made it
%      badArgument    SIGNAL_IN is not a real double array or holds NaN or
%                     Inf where a rate or a spike time must stand; NCOLS is
%                     not a finite real scalar that rounds to at least 1
%      inputTooShort  fewer than FRAME_SIZE samples (in a fibre's column),
%                     or fewer than NumChannels trains ended by -1
%      badShape       SIGNAL_IN has more than two dimensions, or a
%                     generator of K fibres is given neither a vector nor a
%                     matrix of K columns
%      notOrdered     a spike time of the neuron's input below the one
%                     before it in its train; the message names the element
%                     and the train
%      notStarted     the module has not been started, or its last step was
%                     interrupted: call MDX_BEGIN
%      notConfigured  the neuron's NumChannels was set and its
%                     SynapseStrength not after it
%      restartNeeded  NumChannels changed since MDX_BEGIN: call MDX_FINISH
%                     and MDX_BEGIN
%      outputTooLarge a generator's frame would give more than 2^27 values,
%                     all fibres counted: use shorter frames, fewer
%                     repetitions or fewer fibres
%      outOfMemory    no memory for the module's output; or NCOLS above
%                     2^27, a result too wide to be made (refused before
%                     the module steps)
%      badOutput      the module reported a negative count
%      interrupted    Ctrl-C stopped the step within a few thousand samples
%                     or events; the frame was dropped and the module
%                     needs MDX_BEGIN again
%
%   See also MDX_BEGIN, MDX_CONFIG, SPLIT_TRAINS, TRAIN_PSTH.

%!shared g
%! g = open_poissgen ('seed=1 fibres=2');
%! mdx_begin (g, 100, 1e4);
%!assert (mdx_step (g, zeros (1, 100)), [-1; -1])
%!assert (mdx_step (g, zeros (100, 2)), [-1; -1])
%!assert (mdx_step (g, zeros (100, 1), 2), [-1 -1])
%!test
%! trains = split_trains (mdx_step (g, [zeros(100, 1), 1e6 * ones(100, 1)]));
%! assert (size (trains), [1 2]);
%! assert (isempty (trains{1}) && numel (trains{2}) > 0);
%!error id=mdx:step:badShape mdx_step (g, zeros (100, 3))
%!error id=mdx:step:inputTooShort mdx_step (g, zeros (1, 99))
%!error id=mdx:step:badArgument mdx_step (g, [NaN zeros(1, 99)])
%!error id=mdx:step:badArgument mdx_step (g, zeros (1, 100), 0)
%!error id=mdx:step:usage mdx_step (g)
%!test mdx_release (g);
%!error id=mdx:step:deadHandle mdx_step (g, zeros (1, 100))
