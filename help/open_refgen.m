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
%      spont       spontaneous rate in spikes per second (default 50). It
%                  sets the state at MDX_BEGIN: the time since the last
%                  spike is drawn as if the fibre had fired spontaneously
%                  before the run, as -log(U) * SAMPLE_RATE / spont seconds
%                  with U uniform in (0, 1). The draw is divided by the
%                  sample period as well as by spont, so its mean is
%                  SAMPLE_RATE / spont seconds, not 1 / spont: at 100 kHz
%                  with spont 50 it is at least 0.061 s, and the fibre
%                  starts recovered, unless U is the largest of its 32768
%                  values (the time is then 6.1e-8 s), which starts it
%                  inside the dead time. A time within the dead time starts
%                  the run dead, both recovery terms at their amplitudes; a
%                  longer one lets them decay from there; spont 0 starts it
%                  fully recovered. A new spont takes effect at the next
%                  MDX_BEGIN.
%      Repetition  trains per frame, rounded to the nearest whole number
%                  (halves up); 0 or less gives no train (default 1)
%
%   Each MDX_STEP takes FRAME_SIZE rate samples in spikes per second and
%   returns Repetition trains of spike times, in seconds from the start of
%   the frame, each ended by -1. The trains of one step are consecutive
%   presentations of the same frame to one fibre, not independent fibres:
%   each starts in the state the previous one left (a dead time or a
%   recovery after its last spike, what is left of its random threshold),
%   and the first train of the next step goes on from the last one. For
%   independent fibres use one generator each, with seeds of their own.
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
