%MDX_RELEASE  Destroy a module and free its handle.
%   MDX_RELEASE(HANDLE) destroys the module behind HANDLE, whatever state it
%   is in (no MDX_FINISH is needed first). The handle is dead afterwards:
%   every command refuses it. Clearing a loader (clear open_refgen, clear
%   functions) destroys every module that loader made, and their handles are
%   dead too.
%
%   Arguments:
%      HANDLE  the 1x1 uint64 handle that a loader returned
%
%   Example:
%      g = open_poissgen();
%      mdx_release(g);
%      % any command given g now raises mdx:<command>:deadHandle
%
%   Errors (identifier mdx:release:<what>):
%      usage        not exactly one argument, or an output asked for
%      badHandle    HANDLE is not a 1x1 uint64 array
%      deadHandle   HANDLE was already released, its loader was cleared,
%                   or no loader of this process made it
%      outOfMemory  no memory for the adapter of a legacy module
%
%   See also OPEN_SPIKESUM, OPEN_REFGEN, OPEN_POISSGEN, MDX_FINISH.

%!shared g
%! g = open_refgen ();
%!error id=mdx:release:usage x = mdx_release (g);
%!error id=mdx:release:badHandle mdx_release ([g g])
%!test mdx_release (g);
%!error id=mdx:release:deadHandle mdx_release (g)
%!error id=mdx:step:deadHandle mdx_step (g, 1)
