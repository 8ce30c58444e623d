%OPEN_REFGEN  Make a refractory spike generator.
%   HANDLE = OPEN_REFGEN() makes a generator that turns a discharge-rate
%   signal into spike trains with refractoriness, and returns its handle, a
%   1x1 uint64. After each spike no spike can come
%   for a dead time of 0.75 ms; then the rate is scaled down by two terms
%   that recover exponentially (amplitudes 0.5 and 0.5, time constants 1 ms
%   and 12.5 ms). Spikes come from integrating the scaled rate against
%   exponentially distributed random thresholds; at most one falls in a
%   sample, its time interpolated within the sample.
%   HANDLE = OPEN_REFGEN('seed=<integer>') draws a reproducible random
%   stream. The seed is any integer from -9223372036854775808 to
%   18446744073709551615, taken modulo 2^64: seed=-1 and
%   seed=18446744073709551615 draw the same stream. Without a seed, or with
%   a text that does not start with 'seed=', each generator draws a stream
%   of its own.
%
%   Properties (set with MDX_CONFIG):
%      spont       spontaneous rate in spikes per second, which sets the
%                  spike history at MDX_BEGIN (default 50)
%      Repetition  trains per frame (default 1)
%
%   Each MDX_STEP takes FRAME_SIZE rate samples in spikes per second and
%   returns Repetition trains of spike times, in seconds from the start of
%   the frame, each ended by -1. Every train reads the same frame; the
%   generator's state runs on from train to train and from frame to frame.
%
%   Example:
%      g = open_refgen('seed=1');
%      mdx_config(g, 'Repetition', 5);
%      mdx_begin(g, 1000, 1e5);                  % frames of 10 ms at 100 kHz
%      rate = 100 + 80 * sin(2 * pi * 50 * (0:999) / 1e5);
%      trains = split_trains(mdx_step(g, rate)); % 1x5 cell of spike times
%      mdx_release(g);
%
%   Errors (identifier mdx:open_refgen:<what>):
%      usage        more than one output asked for
%      badSeed      the text starts with 'seed=' but holds no such integer
%                   (only a sign and digits, nothing after them)
%      outOfMemory  no memory for the generator ("Allocate Module Runtime Error")
%
%   See also OPEN_POISSGEN, MDX_CONFIG, MDX_STEP, SPLIT_TRAINS, TRAIN_PSTH.
