%OPEN_POISSGEN  Make a Poisson spike generator.
%   HANDLE = OPEN_POISSGEN() makes a generator that turns a discharge-rate
%   signal into a Poisson spike train, without refractoriness, and returns
%   its handle, a 1x1 uint64. Spikes come from
%   integrating the rate against exponentially distributed random
%   thresholds; a sample may hold any number of spikes, their times
%   interpolated within it.
%   HANDLE = OPEN_POISSGEN(WORDS) takes words key=value, separated by spaces,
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
%   The fibres are stepped side by side on the widest vector lanes the
%   processor has; the environment variable MDX_LANES (scalar, avx2 or
%   avx512, in any case) picks another path. A value that names no path
%   that runs here is passed over: the first population of the plug-in
%   warns mdx:lanes:notHonoured, naming the value and the path taken.
%
%   The generator has no properties: MDX_CONFIG warns
%   mdx:config:noProperties and sets nothing.
%
%   Each MDX_STEP takes FRAME_SIZE rate samples in spikes per second and
%   returns one train of spike times, in seconds from the start of the frame,
%   ended by -1. The integration runs on from frame to frame.
%
%   Example:
%      p = open_poissgen('seed=2');
%      mdx_begin(p, 1000, 1e5);                  % frames of 10 ms at 100 kHz
%      spikes = mdx_step(p, 500 * ones(1, 1000)); % about 5 spikes, then -1
%      mdx_release(p);
%
%      % 1000 fibres, all driven by the same rate
%      q = open_poissgen('seed=1 fibres=1000');
%      mdx_begin(q, 1000, 1e5);
%      trains = split_trains(mdx_step(q, 500 * ones(1, 1000)));  % 1x1000
%      mdx_release(q);
%
%   Errors (identifier mdx:open_poissgen:<what>):
%      usage        more than one output asked for
%      badSeed      a seed= word holds no such integer (only a sign and
%                   digits, nothing after them)
%      badArgument  a word that is not seed=, fibres= or threads=, a key
%                   given twice, or a fibres or threads value out of range
%      outOfMemory  no memory for the generator or its fibres, or no thread
%                   could be started ("Allocate Module Runtime Error")
%
%   See also OPEN_REFGEN, OPEN_SPIKESUM, MDX_BEGIN, MDX_STEP.

%!test
%! g = open_poissgen ('seed=1 fibres=3');
%! assert (class (g), 'uint64');
%! assert (size (g), [1 1]);
%! mdx_begin (g, 100, 1e4);
%! assert (mdx_step (g, zeros (1, 100)), [-1; -1; -1]);
%! mdx_release (g);
%!test
%! ## Fibre 2 of seed=5 draws the stream of seed=6.
%! rate = 2000 * ones (1, 1000);
%! population = open_poissgen ('seed=5 fibres=2');
%! single = open_poissgen ('seed=6');
%! mdx_begin (population, 1000, 1e5);
%! mdx_begin (single, 1000, 1e5);
%! trains = split_trains (mdx_step (population, rate));
%! assert (trains{2}, split_trains (mdx_step (single, rate)){1});
%! mdx_release (population);
%! mdx_release (single);
%!error id=mdx:open_poissgen:badSeed open_poissgen ('seed=1x')
%!error id=mdx:open_poissgen:badArgument open_poissgen ('fibres=0')
%!error id=mdx:open_poissgen:badArgument open_poissgen ('seed=1 seed=2')
%!error id=mdx:open_poissgen:usage [a, b] = open_poissgen ();

%!demo
%! ## Eight Poisson fibres driven by one modulated rate: a raster.
%! g = open_poissgen ('seed=2 fibres=8');
%! mdx_begin (g, 10000, 1e5);
%! t = (0:9999) / 1e5;
%! trains = split_trains (mdx_step (g, 100 + 80 * sin (2 * pi * 50 * t)));
%! mdx_release (g);
%! figure ();
%! hold on;
%! for k = 1:numel (trains)
%!   plot (trains{k} * 1e3, k * ones (size (trains{k})), 'k.');
%! endfor
%! xlabel ('time (ms)');
%! ylabel ('fibre');
%! title ('open_poissgen(''seed=2 fibres=8''), rate 100 + 80 sin(2 pi 50 t) spikes/s', 'interpreter', 'none');
