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
