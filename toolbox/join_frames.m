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
lists = reshape(frames, [], 1);
if isempty(lists)
  trains = cell(1, 0);
  return;
end
for f = find(cellfun('isclass', lists, 'cell'))'
  lists{f} = laid_out(lists{f});
end
[values, lengths] = checked_frames(lists);

% Every element's frame, and its train within that frame: the terminators
% before it in all frames, less those of the frames before.
frame_of = owner_of(lengths);
terminators = values < 0;
per_frame = full(sparse(frame_of, 1, double(terminators), numel(lists), 1));   % terminators per frame
odd = find(per_frame ~= per_frame(1), 1);
if ~isempty(odd)
  error('mdx:join_frames:badArgument', ...
        'bad argument #1 ''frames'' (%d trains in every frame expected, got %d in frame %d)', ...
        per_frame(1), per_frame(odd), odd);
end
if per_frame(1) == 0
  trains = cell(1, 0);
  return;
end
trains_per_frame = per_frame(1);
train_of = cumsum(terminators) - terminators + 1 - (frame_of - 1) * trains_per_frame;
keep = ~terminators;
[train_of, order] = sort(train_of(keep, 1));   % stable: each train's times keep their order
times = values(keep, 1) + (frame_of(keep, 1) - 1) * frame_duration;
stops = cumsum(full(sparse(train_of, 1, 1, trains_per_frame, 1)));
trains = column_slices(times(order), [1; stops(1:end - 1) + 1], stops);
end

function list = laid_out(trains)
% A frame given as a cell of trains, as the spike-time list that holds them.
trains = spike_trains(trains, 'join_frames', 1, 'frames');
with_terminators = [trains; repmat({-1}, 1, numel(trains))];
list = vertcat(zeros(0, 1), with_terminators{:});
end

function [values, lengths] = checked_frames(lists)
% Every frame's list, one after another in one column, checked all at once
% as CHECKED_LIST checks one; only when something is amiss are the frames
% checked one by one, so that the error names the frame.
fit = all(cellfun('isclass', lists, 'double') & cellfun('isreal', lists));
if fit
  for f = find(cellfun('size', lists, 2) ~= 1 & ~cellfun('isempty', lists))'
    lists{f} = lists{f}(:);
  end
  [values, lengths, fit] = joined_lists(lists);
end
if ~fit
  for f = 1:numel(lists)
    lists{f} = checked_list(lists{f}, 'join_frames', 1, sprintf('frames{%d}', f));
  end
  [values, lengths] = joined_lists(lists);
end
end

function [values, lengths, fit] = joined_lists(lists)
% The lists in one column, and whether they are spike-time lists: full,
% finite times (one sum finds NaN and +Inf at once), each ended by a
% terminator.
lengths = cellfun('numel', lists);
values = vertcat(zeros(0, 1), lists{:});
total = sum(values);
fit = ~issparse(values) && ~(isnan(total) || total == Inf) && all(values(cumsum(lengths(lengths > 0))) < 0);
end
