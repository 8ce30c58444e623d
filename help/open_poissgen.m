%OPEN_POISSGEN  Make a Poisson spike generator.
%   HANDLE = OPEN_POISSGEN() makes a generator that turns a discharge-rate
%   signal into a Poisson spike train, without refractoriness, and returns
%   its handle, a 1x1 uint64. Spikes come from
%   integrating the rate against exponentially distributed random
%   thresholds; a sample may hold any number of spikes, their times
%   interpolated within it.
%   HANDLE = OPEN_POISSGEN('seed=<integer>') draws a reproducible random
%   stream. The seed is any integer from -9223372036854775808 to
%   18446744073709551615, taken modulo 2^64: seed=-1 and
%   seed=18446744073709551615 draw the same stream. Without a seed, or with
%   a text that does not start with 'seed=', each generator draws a stream
%   of its own.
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
%   Errors (identifier mdx:open_poissgen:<what>):
%      usage        more than one output asked for
%      badSeed      the text starts with 'seed=' but holds no such integer
%                   (only a sign and digits, nothing after them)
%      outOfMemory  no memory for the generator ("Allocate Module Runtime Error")
%
%   See also OPEN_REFGEN, OPEN_SPIKESUM, MDX_BEGIN, MDX_STEP.
