%MDX_BEGIN  Start a run of a module: fix its frame size and sample rate.
%   MDX_BEGIN(HANDLE, FRAME_SIZE, SAMPLE_RATE) starts the module behind
%   HANDLE for frames of FRAME_SIZE samples at SAMPLE_RATE samples per
%   second; each MDX_STEP that follows processes one frame. A further
%   MDX_BEGIN starts afresh and keeps the module's properties.
%
%   Arguments:
%      HANDLE       the 1x1 uint64 handle that a loader returned:
%                   OPEN_SPIKESUM, OPEN_REFGEN, OPEN_POISSGEN
%      FRAME_SIZE   samples per frame, a whole number from 0 to 2^31-1; 0.1
%                   is added and the sum truncated, so 255.95 gives 256
%      SAMPLE_RATE  samples per second (Hz). The sample period
%                   1/SAMPLE_RATE must be positive and finite, and the frame
%                   duration FRAME_SIZE/SAMPLE_RATE finite, so the rate lies
%                   above about 5.6e-309 Hz (times FRAME_SIZE for frames of
%                   more than one sample); and it is at most 7.42e306 Hz
%                   (about DBL_MAX/24.2), beyond which a generator's random
%                   threshold could overflow. A legacy module takes it in
%                   single precision: there it must be above 0 and at most
%                   3.4e38
%
%   A generator reads FRAME_SIZE rate samples in each step. The shot-noise
%   neuron reads its input trains whatever their length, and moves its time
%   references back by one frame, FRAME_SIZE/SAMPLE_RATE seconds, in each
%   step. The neuron's run is sized for the NumChannels it has at this call:
%   after a change of NumChannels call MDX_FINISH and MDX_BEGIN again.
%
%   Example:
%      g = open_refgen('seed=1');
%      mdx_begin(g, 1000, 1e5);            % frames of 10 ms at 100 kHz
%      spikes = mdx_step(g, 100 * ones(1, 1000));
%      mdx_release(g);
%
%   Errors (identifier mdx:begin:<what>):
%      usage        not exactly three arguments, or an output asked for
%      badHandle    HANDLE is not a 1x1 uint64 array
%      deadHandle   HANDLE was released, its loader was cleared, or no
%                   loader of this process made it
%      badArgument  FRAME_SIZE or SAMPLE_RATE is not a finite real scalar,
%                   or is out of its range
%      notStarted   the module could not start its run (no memory for it)
%                   and has no run now
%   Warning mdx:begin:emptyFrame: a FRAME_SIZE above 0 that rounds to 0
%   samples, such as a duration in seconds given in its place; the run is
%   started with frames of 0 samples.
%      outOfMemory  no memory for the adapter of a legacy module
%
%   See also MDX_STEP, MDX_FINISH, MDX_CONFIG, MDX_RELEASE.

%!shared g
%! g = open_refgen ('seed=1');
%!test
%! ## 255.95 samples make frames of 256.
%! mdx_begin (g, 255.95, 1e5);
%! assert (mdx_step (g, zeros (1, 256)), -1);
%!error id=mdx:step:inputTooShort mdx_step (g, zeros (1, 255))
%!error id=mdx:begin:badArgument mdx_begin (g, 1000, 0)
%!error id=mdx:begin:badArgument mdx_begin (g, 2^31, 1e5)
%!error id=mdx:begin:badHandle mdx_begin (double (g), 1000, 1e5)
%!error id=mdx:begin:usage mdx_begin (g, 1000)
%!warning id=mdx:begin:emptyFrame mdx_begin (g, 0.01, 1e5);
%!test mdx_release (g);
%!error id=mdx:begin:deadHandle mdx_begin (g, 1000, 1e5)
