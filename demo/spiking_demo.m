function summary = spiking_demo(duration, figure_file)
%SPIKING_DEMO  The toolkit's main job, end to end, with a figure.
%   SPIKING_DEMO runs one second of simulated time, frame by frame through
%   handles, as a user's script would:
%     1. a refractory generator (OPEN_REFGEN) turns a rate of
%        100 + 80 sin(2 pi 50 t) spikes per second, sampled at 100 kHz, into
%        50 repetitions of spike trains, in frames of 10 ms;
%     2. one Poisson generator of eight fibres (OPEN_POISSGEN with
%        'fibres=8'), all driven by the same rate, feeds a shot-noise
%        neuron (OPEN_SPIKESUM) with eight channels, a fibre each;
%     3. SPIKESUM_BATCH runs the same neuron over the same input in one call,
%        and its spikes are checked against the frame-by-frame neuron's;
%     4. a figure is saved as PNG: raster of the repetitions, their PSTH
%        against the input rate, the interspike-interval histogram with the
%        dead time, and the neuron's input and output spikes.
%   It prints a short summary: rates, counts, vector strengths, time taken.
%
%   SPIKING_DEMO(DURATION) runs DURATION seconds, rounded to whole frames.
%   SPIKING_DEMO(DURATION, FIGURE_FILE) writes the figure to FIGURE_FILE
%   instead of demo/output/spiking_demo.png.
%   SUMMARY = SPIKING_DEMO(...) also returns the printed numbers as a struct.
%
%   The plug-ins must be on the path, or built into build/plugins of this
%   repository. Figures are drawn off screen, so the demo runs headless.
%
%   See also OPEN_REFGEN, OPEN_POISSGEN, OPEN_SPIKESUM, SPIKESUM_BATCH,
%   SPLIT_TRAINS, JOIN_FRAMES, TRAIN_PSTH, VECTOR_STRENGTH, ISI_HISTOGRAM.
if nargin < 1 || isempty(duration)
  duration = 1;
end
if nargin < 2 || isempty(figure_file)
  figure_file = fullfile(demo_folder(), 'output', 'spiking_demo.png');
end
find_plugins();

setup = demo_setup(duration);
started = tic;
generator = run_refractory_generator(setup);
neuron = run_neuron_on_poisson_input(setup);
batch = run_batch_neuron(setup, neuron);
computing_time = toc(started);

draw_figure(setup, generator, neuron, batch, figure_file);
summary = summarise(setup, generator, neuron, batch, computing_time, toc(started), figure_file);
print_summary(summary);
end

function setup = demo_setup(duration)
% Every number the demo runs with, in one place.
setup.sample_rate = 1e5;                 % samples per second
setup.frame_size = 1000;                 % samples: frames of 10 ms
setup.frame_duration = setup.frame_size / setup.sample_rate;
setup.frames = max(1, round(duration / setup.frame_duration));
setup.duration = setup.frames * setup.frame_duration;
setup.mean_rate = 100;                   % spikes per second
setup.rate_depth = 80;                   % spikes per second
setup.modulation = 50;                   % Hz
setup.repetitions = 50;
setup.dead_time = 0.75e-3;               % the refractory generator's, fixed in the model
setup.channels = 8;
setup.magnitude = 0.3;                   % in units of the threshold
setup.time_constant = 1e-3;              % seconds
setup.neuron_dead_time = 0.7e-3;         % seconds
end

function rate = input_rate(setup, frame)
% One frame of the rate signal, in spikes per second, one value per sample.
t = ((frame - 1) * setup.frame_size + (0:setup.frame_size - 1)) / setup.sample_rate;
rate = setup.mean_rate + setup.rate_depth * sin(2 * pi * setup.modulation * t);
end

function generator = run_refractory_generator(setup)
% Repetition trains per frame; train r of every frame belongs to repetition r.
% The generator's state runs on from train to train, so its own time line
% is the trains one after another, each a frame long: the interspike
% intervals are measured along it.
started = tic;
g = open_refgen('seed=1');
release = onCleanup(@() mdx_release(g));
mdx_config(g, 'Repetition', setup.repetitions);
mdx_begin(g, setup.frame_size, setup.sample_rate);
frames = cell(1, setup.frames);
own_time_line = cell(setup.repetitions, setup.frames);   % in the order of its trains
for frame = 1:setup.frames
  frames{frame} = mdx_step(g, input_rate(setup, frame));
  trains = split_trains(frames{frame});
  for repetition = 1:setup.repetitions
    trains_before = (frame - 1) * setup.repetitions + repetition - 1;
    own_time_line{repetition, frame} = trains_before * setup.frame_duration + trains{repetition};
  end
end
mdx_finish(g);
generator.trains = join_frames(frames, setup.frame_duration);
generator.own_time_line = {vertcat(own_time_line{:})};
[~, ~, generator.intervals] = isi_histogram(generator.own_time_line, 0.25e-3, 25e-3);
generator.seconds = toc(started);
end

function neuron = run_neuron_on_poisson_input(setup)
% Each frame: the eight fibres' trains, which one step of the Poisson
% generator gives one after another in fibre order, are the neuron's input
% for that frame, a channel each. Fibre k draws the stream of seed k + 1.
started = tic;
poisson = open_poissgen(sprintf('seed=2 fibres=%d', setup.channels));
n = open_spikesum();
release = onCleanup(@() release_all([poisson n]));
mdx_config(n, 'NumChannels', setup.channels, ...
           'SynapseStrength', repmat([setup.magnitude setup.time_constant], 1, setup.channels), ...
           'Threshold', 1, 'dead_time', setup.neuron_dead_time);
for handle = [poisson n]
  mdx_begin(handle, setup.frame_size, setup.sample_rate);
end

input_frames = cell(1, setup.frames);
output_frames = cell(1, setup.frames);
for frame = 1:setup.frames
  frame_input = mdx_step(poisson, input_rate(setup, frame));
  frame_output = mdx_step(n, frame_input);

  input_frames{frame} = frame_input;
  output_frames{frame} = frame_output;
end
for handle = [poisson n]
  mdx_finish(handle);
end
neuron.inputs = join_frames(input_frames, setup.frame_duration);
output = join_frames(output_frames, setup.frame_duration);
neuron.spikes = output{1};
neuron.seconds = toc(started);
end

function batch = run_batch_neuron(setup, neuron)
% The same input as one list over the whole run, each train ended by -1.
started = tic;
spike_in = cell(setup.channels, 1);
for channel = 1:setup.channels
  spike_in{channel} = [neuron.inputs{channel}; -1];
end
para = repmat([setup.magnitude; setup.time_constant], 1, setup.channels);
spiketime = spikesum_batch(vertcat(spike_in{:}), setup.channels, para, ...
                           1 / setup.sample_rate, setup.duration, setup.neuron_dead_time);
batch.spikes = spiketime(1:end - 1, 1);
batch.seconds = toc(started);
common = min(numel(batch.spikes), numel(neuron.spikes));
batch.largest_difference = max([0; abs(batch.spikes(1:common) - neuron.spikes(1:common))]);
batch.agrees = numel(batch.spikes) == numel(neuron.spikes) && batch.largest_difference < 1e-9;
if ~batch.agrees
  warning('spiking_demo:batchDiffers', ...
          'spikesum_batch gave %d spikes, the frame-by-frame neuron %d', ...
          numel(batch.spikes), numel(neuron.spikes));
end
end

function release_all(handles)
for handle = handles
  mdx_release(handle);
end
end

function pieces = cut_trains(trains, window, count)
% Each train cut into `count` pieces of `window` seconds, every piece
% measured from its own start: repetitions of the stimulus cycle.
pieces = cell(1, numel(trains) * count);
for k = 1:numel(trains)
  train = trains{k};
  piece_of = floor(train / window);
  for piece = 0:count - 1
    pieces{(k - 1) * count + piece + 1} = train(piece_of == piece) - piece * window;
  end
end
end

function summary = summarise(setup, generator, neuron, batch, computing_time, total_time, figure_file)
all_generated = vertcat(generator.trains{:});
all_inputs = vertcat(neuron.inputs{:});
summary.duration = setup.duration;
summary.frames = setup.frames;
summary.generator_spikes = numel(all_generated);
summary.generator_rate = numel(all_generated) / (setup.repetitions * setup.duration);
summary.generator_vector_strength = vector_strength(generator.trains, setup.modulation);
summary.shortest_interval = min([Inf; generator.intervals]);
summary.neuron_input_spikes = numel(all_inputs);
summary.neuron_input_rate = numel(all_inputs) / (setup.channels * setup.duration);
summary.neuron_input_vector_strength = vector_strength(neuron.inputs, setup.modulation);
summary.neuron_spikes = numel(neuron.spikes);
summary.neuron_rate = numel(neuron.spikes) / setup.duration;
summary.neuron_vector_strength = vector_strength({neuron.spikes}, setup.modulation);
summary.batch_spikes = numel(batch.spikes);
summary.batch_agrees = batch.agrees;
summary.largest_difference = batch.largest_difference;
summary.seconds = struct('generator', generator.seconds, 'neuron', neuron.seconds, ...
                         'batch', batch.seconds, 'computing', computing_time, 'total', total_time);
summary.figure_file = figure_file;
summary.setup = setup;
end

function print_summary(s)
setup = s.setup;
fprintf('Simulated %.2f s at %g kHz, frame by frame (%d frames of %g ms);\n', ...
        s.duration, setup.sample_rate / 1e3, s.frames, 1e3 * setup.frame_duration);
fprintf('  input rate %g + %g sin(2 pi %g t) spikes/s.\n', setup.mean_rate, setup.rate_depth, setup.modulation);
fprintf('Refractory generator, %d repetitions: %d spikes, %.1f spikes/s per train,\n', ...
        setup.repetitions, s.generator_spikes, s.generator_rate);
fprintf('  vector strength %.2f at %g Hz; shortest interspike interval %.3f ms (dead time %.2f ms).\n', ...
        s.generator_vector_strength, setup.modulation, 1e3 * s.shortest_interval, 1e3 * setup.dead_time);
fprintf('Shot-noise neuron on %d Poisson fibres: %d input spikes, %.1f spikes/s per channel,\n', ...
        setup.channels, s.neuron_input_spikes, s.neuron_input_rate);
fprintf('  vector strength %.2f at %g Hz;\n', s.neuron_input_vector_strength, setup.modulation);
fprintf('  its output %d spikes, %.1f spikes/s, vector strength %.2f at %g Hz.\n', ...
        s.neuron_spikes, s.neuron_rate, s.neuron_vector_strength, setup.modulation);
if s.batch_agrees
  fprintf('spikesum_batch over the same input: the same %d spikes (largest difference %.1e s).\n', ...
          s.batch_spikes, s.largest_difference);
else
  fprintf('spikesum_batch over the same input: %d spikes, DIFFERENT from the frame-by-frame neuron.\n', ...
          s.batch_spikes);
end
fprintf('Time taken: generator %.3f s, Poisson fibres and neuron %.3f s, batch %.3f s;\n', ...
        s.seconds.generator, s.seconds.neuron, s.seconds.batch);
fprintf('  %.2f s in all, the figure included.\n', s.seconds.total);
fprintf('Figure: %s\n', s.figure_file);
end

function draw_figure(setup, generator, neuron, batch, figure_file)
fig = hidden_figure();
shown = min(setup.duration, 0.1);        % seconds of raster on screen

subplot(2, 2, 1);
plot_raster(generator.trains, shown, 1:setup.repetitions, 0.45, [0 0 0.55], 1.5);
axis([0 1e3 * shown 0.5 setup.repetitions + 0.5]);
label_axes('time (ms)', 'repetition', sprintf('Refractory generator: %d repetitions', setup.repetitions));

subplot(2, 2, 2);
plot_psth(setup, generator);

subplot(2, 2, 3);
plot_intervals(setup, generator);

subplot(2, 2, 4);
plot_neuron(setup, neuron, batch, shown);

save_png(fig, figure_file);
close(fig);
end

function plot_psth(setup, generator)
% The trains cut into pieces of two cycles of the modulation (or of the
% whole run when it is shorter) and stacked: each piece is one presentation
% of the same stimulus.
window = min(2 / setup.modulation, setup.duration);
cycles = floor(setup.duration / window + 1e-9);
[rate, centres] = train_psth(cut_trains(generator.trains, window, cycles), 0.5e-3, window);
t = linspace(0, window, 400);
drive = setup.mean_rate + setup.rate_depth * sin(2 * pi * setup.modulation * t);
bar(1e3 * centres, rate, 1, 'facecolor', [0.6 0.7 0.9], 'edgecolor', [0.3 0.4 0.7]);
hold on;
plot(1e3 * t, drive, 'r', 'linewidth', 2);
hold off;
axis([0 1e3 * window 0 1.3 * (setup.mean_rate + setup.rate_depth)]);
key = legend({sprintf('PSTH of %d trains, 0.5 ms bins', setup.repetitions * cycles), 'input rate'}, ...
             'location', 'northeast');
set(key, 'fontsize', 11);
label_axes('time (ms)', 'rate (spikes/s)', 'PSTH against the input rate');
end

function plot_intervals(setup, generator)
longest = 25e-3;
[counts, centres, intervals] = isi_histogram(generator.own_time_line, 0.25e-3, longest);
bar(1e3 * centres, counts, 1, 'facecolor', [0.6 0.8 0.6], 'edgecolor', [0.3 0.5 0.3]);
top = max([counts; 1]) * 1.35;           % room for the legend
hold on;
plot(1e3 * setup.dead_time * [1 1], [0 top], 'r--', 'linewidth', 2);
hold off;
axis([0 1e3 * longest 0 top]);
key = legend({sprintf('%d intervals (%d over %.0f ms)', numel(intervals), sum(intervals >= longest), 1e3 * longest), ...
              sprintf('dead time %.2f ms', 1e3 * setup.dead_time)}, 'location', 'northeast');
set(key, 'fontsize', 11);
label_axes('interspike interval (ms)', 'intervals per 0.25 ms bin', ...
           'Interspike intervals of the refractory generator');
end

function plot_neuron(setup, neuron, batch, shown)
channels = 1:setup.channels;
output_row = setup.channels + 1.5;
plot_raster(neuron.inputs, shown, channels, 0.35, [0.45 0.45 0.45], 1);
hold on;
plot_raster({neuron.spikes}, shown, output_row, 0.6, [0.85 0 0], 2);
in_window = batch.spikes(batch.spikes < shown);
plot(1e3 * in_window, (output_row + 1) * ones(size(in_window)), 'bv', 'markersize', 6);
hold off;
axis([0 1e3 * shown 0.3 output_row + 1.8]);
set(gca, 'ytick', [channels output_row output_row + 1], ...
         'yticklabel', [cellstr(num2str(channels')); {'output'}; {'batch'}]);
label_axes('time (ms)', 'input channel', sprintf('Shot-noise neuron on %d Poisson fibres', setup.channels));
end

function plot_raster(trains, shown, rows, half_height, colour, width)
% One tick per spike before `shown` seconds: vertical segments, separated
% by NaN, drawn as one line.
x = cell(numel(trains), 1);
y = cell(numel(trains), 1);
for k = 1:numel(trains)
  t = trains{k}(trains{k} < shown)';
  x{k} = reshape([t; t; NaN(size(t))], [], 1);
  y{k} = reshape(repmat([rows(k) - half_height; rows(k) + half_height; NaN], 1, numel(t)), [], 1);
end
plot(1e3 * vertcat(x{:}), vertcat(y{:}), 'color', colour, 'linewidth', width);
end
