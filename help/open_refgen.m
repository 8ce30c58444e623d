%OPEN_REFGEN  Make a refractory spike generator.
%   HANDLE = OPEN_REFGEN() makes a generator that turns a discharge-rate
%   signal into spike trains with refractoriness, and returns its handle, a
%   1x1 uint64. After each spike no spike can come
%   for a dead time of 0.75 ms; then the rate is scaled down by two terms
%   that recover exponentially (amplitudes 0.5 and 0.5, time constants 1 ms
%   and 12.5 ms). Spikes come from integrating the scaled rate against
%   exponentially distributed random thresholds; at most one falls in a
%   sample, its time interpolated within the sample.
%   HANDLE = OPEN_REFGEN(WORDS) takes words key=value, separated by spaces,
%   tabs, newlines or commas, blanks allowed around '=', e.g.
%   'seed=7 fibres=16', 'fibres=1000,threads=4' or 'seed = 7':
%      seed=<integer>  a reproducible random stream: any integer from
%                      -9223372036854775808 to 18446744073709551615, taken
%                      modulo 2^64 (seed=-1 and seed=18446744073709551615
%                      draw the same stream). Without a seed each generator
%                      draws a stream of its own.
%      fibres=<K>      K independent fibres in one handle, 1 to 1000000
%                      (1 when absent: a single generator).
%                      Fibre k draws the stream of a single generator
%                      opened with seed=s+k-1, so it gives, frame by frame,
%                      exactly what that generator gives on the same rates.
%      threads=<N>     one MDX_STEP splits the fibres across N threads, 1
%                      to 256 (1 when absent), at most one per 16 fibres;
%                      every N gives the same bits. The threads are
%                      started with the handle and end with it, or when
%                      the plug-in is cleared.
%   A text without any '=' is ignored. Any other word, a key given twice
%   or a bad value is refused with an error naming what was expected.
%
%   Fibres: with K > 1 each MDX_STEP takes either a vector of rates that
%   every fibre shares (a row or a column, at least FRAME_SIZE values) or a
%   matrix of K columns of at least FRAME_SIZE rows, one column per fibre.
%   It returns one list: fibre 1's trains, then fibre 2's, and so on, each
%   ended by -1, so that SPLIT_TRAINS gives them in fibre order.
%   spont takes one value for all fibres or K values, one each (fibres of
%   different spontaneous-rate classes); Repetition is one value for all.
%   The fibres are stepped side by side on the widest vector lanes the
%   processor has; the environment variable MDX_LANES (scalar, avx2 or
%   avx512, in any case) picks another path. A value that names no path
%   that runs here is passed over: the first population of the plug-in
%   warns mdx:lanes:notHonoured, naming the value and the path taken.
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
%   independent fibres use fibres=K.
%
%   Example:
%      g = open_refgen('seed=1');
%      mdx_config(g, 'Repetition', 5);
%      mdx_begin(g, 1000, 1e5);                  % frames of 10 ms at 100 kHz
%      rate = 100 + 80 * sin(2 * pi * 50 * (0:999) / 1e5);
%      trains = split_trains(mdx_step(g, rate)); % 1x5 cell of spike times
%      mdx_release(g);
%
%      % 16 fibres in three spontaneous-rate classes, a rate column each
%      f = open_refgen('seed=1 fibres=16 threads=2');
%      mdx_config(f, 'spont', repelem([1 10 60], [6 5 5]));
%      mdx_begin(f, 1000, 1e5);
%      trains = split_trains(mdx_step(f, rate(:) * linspace(0.5, 2, 16)));  % 1x16
%      mdx_release(f);
%
%   Errors (identifier mdx:open_refgen:<what>):
%      usage        more than one output asked for
%      badSeed      a seed= word holds no such integer (only a sign and
%                   digits, nothing after them)
%      badArgument  a word that is not seed=, fibres= or threads=, a key
%                   given twice, or a fibres or threads value out of range
%      outOfMemory  no memory for the generator or its fibres, or no thread
%                   could be started ("Allocate Module Runtime Error")
%
%   See also OPEN_POISSGEN, MDX_CONFIG, MDX_STEP, SPLIT_TRAINS, TRAIN_PSTH.

%!test
%! g = open_refgen ('seed=1');
%! mdx_config (g, 'Repetition', 5);
%! mdx_begin (g, 1000, 1e5);
%! assert (mdx_step (g, zeros (1, 1000)), -ones (5, 1));
%! trains = split_trains (mdx_step (g, 1000 * ones (1, 1000)));
%! assert (size (trains), [1 5]);
%! ## No interval shorter than the dead time of 0.75 ms.
%! assert (all (cellfun (@(train) all (diff (train) >= 0.75e-3), trains)));
%! mdx_release (g);
%!test
%! ## The same seed draws the same stream.
%! a = open_refgen ('seed=3');
%! b = open_refgen ('seed=3');
%! mdx_begin (a, 1000, 1e5);
%! mdx_begin (b, 1000, 1e5);
%! rate = 500 * ones (1, 1000);
%! assert (mdx_step (a, rate), mdx_step (b, rate));
%! mdx_release (a);
%! mdx_release (b);
%!test
%! g = open_refgen ('fibres=3');
%! mdx_config (g, 'spont', [1 10 60]);
%! mdx_release (g);
%!error id=mdx:open_refgen:badArgument open_refgen ('colour=red')
%!error id=mdx:open_refgen:badArgument open_refgen ('threads=0')
%!error id=mdx:open_refgen:badSeed open_refgen ('seed=')

%!demo
%! ## The PSTH of 400 repetitions against the rate that drives them: the
%! ## dead time and the recovery keep it below the rate where that is high.
%! g = open_refgen ('seed=1');
%! mdx_config (g, 'Repetition', 400);
%! mdx_begin (g, 2000, 1e5);
%! t = (0:1999) / 1e5;
%! rate = 100 + 80 * sin (2 * pi * 50 * t);
%! [psth, centres] = train_psth (split_trains (mdx_step (g, rate)), 0.5e-3, 0.02);
%! mdx_release (g);
%! figure ();
%! bar (centres * 1e3, psth, 1);
%! hold on;
%! plot (t * 1e3, rate, 'r', 'linewidth', 2);
%! xlabel ('time (ms)');
%! ylabel ('spikes/s');
%! legend ('PSTH of 400 repetitions', 'input rate');
