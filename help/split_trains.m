%SPLIT_TRAINS  Split a spike-time list into a cell array of spike trains.
%   TRAINS = SPLIT_TRAINS(SPIKES) takes a spike-time list, the form in which
%   every command of the toolkit gives and takes spike trains: the trains one
%   after another, each ended by a negative value (the commands write -1).
%   It returns a 1xK cell array holding the K trains as column vectors of
%   spike times, without their terminators; an empty train is a 0x1 vector.
%
%   SPIKES is a real double vector or matrix, read in column-major order
%   (as SPIKES(:)); an empty SPIKES holds no trains and gives a 1x0 cell.
%   Times keep their unit and origin: for the commands' output, seconds
%   from the start of the frame.
%
%   Example:
%      g = open_refgen('seed=1');
%      mdx_config(g, 'Repetition', 3);
%      mdx_begin(g, 1000, 1e5);
%      trains = split_trains(mdx_step(g, 200 * ones(1, 1000)));   % 1x3 cell
%      mdx_release(g);
%
%      split_trains([1e-3 5e-3 -1 -1 3.5e-3 -1])   % {[1e-3; 5e-3], zeros(0,1), 3.5e-3}
%
%   Errors (identifier mdx:split_trains:<what>):
%      usage        not exactly one argument
%      badArgument  SPIKES is not a real double array, holds NaN or Inf,
%                   or does not end with a terminator (its last train is
%                   unfinished)
%
%   See also TRAIN_PSTH, MDX_STEP, SPIKESUM_BATCH.

%!test
%! assert (split_trains ([1e-3 5e-3 -1 -1 3.5e-3 -1]), {[1e-3; 5e-3], zeros(0, 1), 3.5e-3});
%! assert (split_trains ([]), cell (1, 0));
%!error <ending with -1> split_trains ([1e-3 -1 2e-3])
%!error <finite spike times> split_trains ([NaN -1])
