function trains = join_frames(frames, frame_duration)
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
%   SPLIT_TRAINS gives. Every frame holds the same number R of trains.
%   FRAME_DURATION is in seconds (frame_size / sample_rate of MDX_BEGIN).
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
%                   trains, its frames hold different numbers of trains, or
%                   FRAME_DURATION is not a positive finite scalar
%
%   See also SPLIT_TRAINS, MDX_STEP, TRAIN_RATE.
if nargin ~= 2
  error('mdx:join_frames:usage', 'trains = join_frames(frames, frame_duration);');
end
if ~iscell(frames)
  error('mdx:join_frames:badArgument', 'bad argument #1 ''frames'' (cell array of frames expected, got %s)', ...
        describe_argument(frames));
end
check_positive(frame_duration, 'join_frames', 2, 'frame_duration', 'seconds');
pieces = cell(numel(frames), 0);
for f = 1:numel(frames)
  trains = spike_trains(frames{f}, 'join_frames', 1, 'frames');
  if f == 1
    pieces = cell(numel(frames), numel(trains));
  elseif numel(trains) ~= size(pieces, 2)
    error('mdx:join_frames:badArgument', ...
          'bad argument #1 ''frames'' (%d trains in every frame expected, got %d in frame %d)', ...
          size(pieces, 2), numel(trains), f);
  end
  offset = (f - 1) * frame_duration;
  for r = 1:numel(trains)
    pieces{f, r} = trains{r} + offset;
  end
end
trains = cell(1, size(pieces, 2));
for r = 1:size(pieces, 2)
  trains{r} = vertcat(zeros(0, 1), pieces{:, r});
end
end
