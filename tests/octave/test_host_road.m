% The whole road of a shot-noise neuron through its handle, checked against
% spikesum_batch over the same input.
rand('seed', 7);
channels = 4;
tdres = 1e-5;
frame_size = 1000;            % 10 ms frames
frames = 20;
para = [0.4 * ones(1, channels); 1e-4 * (1:channels)];
dead_time = 5e-4;

% Random input trains for the whole run, kept per frame as a user would.
trains = cell(frames, channels);
whole = cell(1, channels);
for c = 1:channels
  times = sort(rand(1, 400) * frames * frame_size * tdres);
  times = round(times / tdres) * tdres;         % on the sample grid: ties happen
  whole{c} = times;
  for f = 1:frames
    start = (f - 1) * frame_size * tdres;
    in_frame = times(times >= start & times < start + frame_size * tdres);
    trains{f, c} = in_frame - start;
  end
end

h = open_spikesum();
mdx_config(h, 'NumChannels', channels, 'SynapseStrength', para(:), 'Threshold', 1, 'dead_time', dead_time);

% One frame that spans the whole run gives what spikesum_batch gives, to the bit.
mdx_begin(h, frame_size * frames, 1 / tdres);
input = cell2mat(cellfun(@(t) [t -1], whole, 'UniformOutput', false));
expected = spikesum_batch(input, channels, para, tdres, frame_size * frames * tdres, dead_time);
expect_equal(mdx_step(h, input), expected, 'one frame against the batch');
if numel(expected) < 5
  error('test:road', 'the input should make the neuron fire (got %d spikes)', numel(expected) - 1);
end
mdx_finish(h);

% Frame by frame, the same spikes come out, each relative to its frame.
mdx_begin(h, frame_size, 1 / tdres);
collected = [];
for f = 1:frames
  frame_input = cell2mat(cellfun(@(t) [t -1], trains(f, :), 'UniformOutput', false));
  out = mdx_step(h, frame_input);
  if out(end) ~= -1 || any(out(1:end-1) < 0)
    error('test:road', 'frame %d: not a terminated train: %s', f, mat2str(out));
  end
  collected = [collected; out(1:end-1) + (f - 1) * frame_size * tdres];
end
mdx_finish(h);
if numel(collected) ~= numel(expected) - 1 || max(abs(collected - expected(1:end-1))) > 1e-12
  error('test:road', 'frame by frame: %d spikes, batch: %d', numel(collected), numel(expected) - 1);
end

% begin after finish starts afresh with the properties kept.
mdx_begin(h, frame_size * frames, 1 / tdres);
expect_equal(mdx_step(h, input), expected, 'a second run');
mdx_release(h);
