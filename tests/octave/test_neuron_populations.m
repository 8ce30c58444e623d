% Neurons of a population per handle: neuron m of 'neurons=M' gives, frame
% by frame, what a single neuron with its properties gives when fed the
% trains its channels read, in channel order; for every thread count. Its
% input is a generator population's output as it comes.
function test_neuron_populations()
rate = 300 + 250 * sin(2 * pi * 100 * (0:999) / 1e5);
fibres = 24;
cells = 70;                                          % four threads take 16 or more each
rand('seed', 5);
counts = 1 + mod(0:cells - 1, 4);                    % 1 to 4 channels each
inputs = 1 + floor(rand(1, sum(counts)) * fibres);   % repeated and unused fibres
strength = reshape([20e-9 + 10e-9 * rand(1, sum(counts)); 1e-4 + 1e-4 * rand(1, sum(counts))], 1, []);
threshold = 25e-9 + 10e-9 * rand(1, cells);
dead_time = [0.7e-3 * ones(1, cells - 3), 0, 0, 2e-3];

trains = fibre_frames(fibres, rate, 3);
expected = single_cells(trains, counts, inputs, strength, threshold, dead_time);
for threads = 1:4
  h = open_spikesum(sprintf('neurons=%d threads=%d', cells, threads));
  mdx_config(h, 'NumChannels', counts, 'SynapseStrength', strength, 'Threshold', threshold, ...
             'dead_time', dead_time, 'Inputs', inputs);
  mdx_begin(h, 1000, 1e5);
  got = [];
  for frame = 1:numel(trains)
    got = [got; mdx_step(h, trains{frame})];
  end
  expect_equal(got, expected, sprintf('%d neurons wired, %d threads', cells, threads));
  mdx_release(h);
end

% A table every neuron shares, one value for all, and the default wiring:
% the input holds every neuron's channels' trains one after another.
h = open_spikesum('neurons=3');
mdx_config(h, 'NumChannels', 4, 'SynapseStrength', strength(1:8), 'Threshold', 30e-9);
% (Whole-number rows are written out: a range argument is not what a
% script usually holds, and some builds of the host take it apart.)
in_channel_order = [1 2 3 4 5 6 7 8 9 10 11 12];
mdx_config(h, 'Inputs', in_channel_order);
mdx_config(h, 'Inputs', []);
mdx_begin(h, 1000, 1e5);
frame = fibre_frames(12, rate, 1);
in_order = single_cells(frame, [4 4 4], in_channel_order, repmat(strength(1:8), 1, 3), 30e-9 * [1 1 1], ...
                        0.7e-3 * [1 1 1]);
expect_equal(mdx_step(h, frame{1}), in_order, 'the trains in channel order');

% Refusals, each with its identifier; a refused value leaves what was there.
mdx_config(h, 'Inputs', [in_channel_order(1:11) 40]);
refusals = {
  @() open_spikesum('neurons=0'),                   'mdx:open_spikesum:badArgument'
  @() open_spikesum('neurons=1000001'),             'mdx:open_spikesum:badArgument'
  @() open_spikesum('neurons=2 seed=1'),            'mdx:open_spikesum:badArgument'
  @() open_spikesum('neurons=2 fibres=2'),          'mdx:open_spikesum:badArgument'
  @() open_spikesum('neurons=2 threads=0'),         'mdx:open_spikesum:badArgument'
  @() mdx_config(h, 'NumChannels', [1 2]),          'mdx:config:badArgument'
  @() mdx_config(h, 'SynapseStrength', ones(1, 9)), 'mdx:config:badArgument'
  @() mdx_config(h, 'Inputs', in_channel_order(1:11)), 'mdx:config:badArgument'
  @() mdx_step(h, [-1 -1 -1]),                      'mdx:step:inputTooShort'
};
for k = 1:size(refusals, 1)
  expect_error(refusals{k, 1}, refusals{k, 2});
end
for refused = {0, 2.5, NaN, -3, 2^31}
  lastwarn('', '');
  value = [in_channel_order(1:11) refused{1}];
  evalc('mdx_config(h, ''Inputs'', value)');
  [~, id] = lastwarn();
  expect_equal(id, 'mdx:config:valueRefused', sprintf('Inputs %g refused', refused{1}));
end
message = '';
try
  mdx_step(h, repmat(-1, 1, 39));
catch err
  message = err.message;
end
if isempty(strfind(message, 'channel 12')) || isempty(strfind(message, 'train 40'))
  error('test:message', 'the refusal names neither the channel nor the train: %s', message);
end
% Trains no channel reads are passed over unchecked.
mdx_config(h, 'Inputs', [in_channel_order(1:11) 13]);
mdx_step(h, [repmat(-1, 1, 11), 5e-3, 1e-3, -1, -1]);
% A new channel count discards the wiring and the strengths.
mdx_config(h, 'NumChannels', [2 1 1]);
expect_error(@() mdx_step(h, [1e-3 -1 -1 2e-3 -1 -1]), 'mdx:step:restartNeeded');
mdx_finish(h);
mdx_begin(h, 1000, 1e5);
expect_error(@() mdx_step(h, [1e-3 -1 -1 2e-3 -1 -1]), 'mdx:step:notConfigured');
% A shared table needs every neuron to have as many channels.
expect_error(@() mdx_config(h, 'SynapseStrength', [20e-9 1e-4]), 'mdx:config:badArgument');
mdx_config(h, 'NumChannels', 2);
expect_error(@() mdx_config(h, 'SynapseStrength', [20e-9 1e-4 20e-9]), 'mdx:config:badArgument');
mdx_config(h, 'SynapseStrength', [20e-9 1e-4 20e-9 1e-4]);
mdx_finish(h);
mdx_begin(h, 1000, 1e5);
expect_equal(numel(mdx_step(h, [1e-3 -1 -1 2e-3 -1 -1 -1 -1])), 3, 'one train for each neuron, in channel order');
mdx_release(h);
end

% Frames of `fibres` refractory fibres, one train each, as the generator gives them.
function trains = fibre_frames(fibres, rate, frames)
  g = open_refgen(sprintf('seed=21 fibres=%d', fibres));
  mdx_begin(g, 1000, 1e5);
  trains = cell(1, frames);
  for frame = 1:frames
    trains{frame} = mdx_step(g, rate);
  end
  mdx_release(g);
end

% Every cell as a single neuron fed the trains its channels read, frame after frame.
function list = single_cells(trains, counts, inputs, strength, threshold, dead_time)
  cells = numel(counts);
  handles = cell(1, cells);
  first = cumsum([0 counts]);
  for m = 1:cells
    handles{m} = open_spikesum();
    channels = first(m) + (1:counts(m));
    mdx_config(handles{m}, 'NumChannels', counts(m), 'SynapseStrength', strength(2 * first(m) + (1:2 * counts(m))), ...
               'Threshold', threshold(m), 'dead_time', dead_time(m));
    mdx_begin(handles{m}, 1000, 1e5);
  end
  list = [];
  for frame = 1:numel(trains)
    split = split_trains(trains{frame});
    for m = 1:cells
      read = split(inputs(first(m) + (1:counts(m))));
      input = cellfun(@(t) [t; -1], read, 'UniformOutput', false);
      list = [list; mdx_step(handles{m}, vertcat(input{:}))];
    end
  end
  cellfun(@mdx_release, handles);
end
