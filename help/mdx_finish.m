%MDX_FINISH  End the run of a module.
%   MDX_FINISH(HANDLE) ends the run that MDX_BEGIN started. The module keeps
%   its properties and may be started again with MDX_BEGIN. The generators
%   have nothing to end; the shot-noise neuron frees what its run used, so a
%   step after MDX_FINISH needs a new MDX_BEGIN. Ending a run twice, or one
%   that never began, does nothing.
%
%   Arguments:
%      HANDLE  the 1x1 uint64 handle that a loader returned
%
%   Example:
%      n = open_spikesum();
%      mdx_begin(n, 1000, 1e5);
%      mdx_finish(n);
%      mdx_config(n, 'NumChannels', 3, 'SynapseStrength', repmat([0.5 1e-4], 1, 3));
%      mdx_begin(n, 1000, 1e5);          % the run now has three channels
%      mdx_release(n);
%
%   Errors (identifier mdx:finish:<what>):
%      usage        not exactly one argument, or an output asked for
%      badHandle    HANDLE is not a 1x1 uint64 array
%      deadHandle   HANDLE was released, its loader was cleared, or no
%                   loader of this process made it
%      outOfMemory  no memory for the adapter of a legacy module
%
%   See also MDX_BEGIN, MDX_RELEASE.

%!shared g
%! g = open_spikesum ();
%! mdx_begin (g, 100, 1e4);
%!test
%! mdx_finish (g);
%! mdx_finish (g);
%!error id=mdx:step:notStarted mdx_step (g, -1)
%!error id=mdx:finish:usage mdx_finish (g, g)
%!error id=mdx:finish:badHandle mdx_finish ('g')
%!test mdx_release (g);
%!error id=mdx:finish:deadHandle mdx_finish (g)
