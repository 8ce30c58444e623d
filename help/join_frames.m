%JOIN_FRAMES  Spike trains of successive frames joined into absolute time.
%   TRAINS = JOIN_FRAMES(FRAMES, FRAME_DURATION) takes what MDX_STEP gave
%   frame after frame and returns a 1xR cell array of column vectors: train
%   r of every frame, one after another, each frame's times (seconds from
%   its own start) shifted by the frames before it, (f-1)*FRAME_DURATION for
%   frame f. Times keep their order: a train's spikes of frame f come before
%   those of frame f+1.
%
%   FRAMES is a cell array whose element f is frame f's output: a
%   spike-time list whose trains end with -1, or a cell array of trains as
%   SPLIT_TRAINS gives. Every frame holds the same number R of trains,
%   their times from 0 to FRAME_DURATION (a spike in a frame's last sample
%   may lie at FRAME_DURATION itself). FRAME_DURATION is in seconds
%   (frame_size / sample_rate of MDX_BEGIN).
%
%   Example:
%      g = open_refgen('seed=1');
%      mdx_config(g, 'Repetition', 3);
%      mdx_begin(g, 1000, 1e5);                   % frames of 10 ms
%      frames = cell(1, 20);
%      for f = 1:20
%        frames{f} = mdx_step(g, 150 * ones(1, 1000));
%      end
%      trains = join_frames(frames, 0.01);        % 1x3 cell over 0.2 s
%      mdx_release(g);
%
%   Errors (identifier mdx:join_frames:<what>):
%      usage        not exactly two arguments
%      badArgument  FRAMES is not a cell array of spike-time lists or of
%                   trains, its frames hold different numbers of trains,
%                   a spike time lies before 0 or after FRAME_DURATION
%                   (the error names the frame and the element), or
%                   FRAME_DURATION is not a positive finite scalar
%
%   See also SPLIT_TRAINS, MDX_STEP, TRAIN_RATE.

%!test
%! joined = join_frames ({[0.001 -1 -1], [0.002 0.004 -1 0.003 -1], {zeros(0, 1), 0}}, 0.01);
%! assert (joined, {[0.001; 0.012; 0.014], [0.013; 0.02]}, 1e-15);
%!test
%! % A spike in a frame's last sample may lie at the frame's duration.
%! assert (join_frames ({[0.01 -1], [0.01 -1]}, 0.01), {[0.01; 0.02]});
%!error <0.5 at element 1 of frame 1> join_frames ({[0.5 -1], [0.001 -1]}, 0.01)
%!error <in frame 2> join_frames ({[0.1 -1], [0.1 -1 -1]}, 1)
