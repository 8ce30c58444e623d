function summary = circuit_demo(duration, figure_file)
%CIRCUIT_DEMO  Fibres of three spontaneous-rate classes converging on cells.
%   CIRCUIT_DEMO runs a circuit frame by frame, two calls per frame:
%      out = mdx_step(cells, mdx_step(fibres, rate));
%     1. 60 refractory fibres (OPEN_REFGEN with 'fibres=60'), 20 each of
%        high, medium and low spontaneous rate (60, 5 and 0.5 spikes per
%        second); the low-spontaneous fibres have higher thresholds, built
%        into their rates: each class's rate-level function rises from its
%        spontaneous rate over its own range of levels;
%     2. 40 bushy-like cells in one handle (OPEN_SPIKESUM with
%        'neurons=40'), each taking 8 to 20 distinct fibres drawn at random
%        (CONVERGENT_WIRING), every input a small step with a fast decay,
%        so that a cell fires only where several inputs coincide;
%     3. ten levels of a tone whose rate is modulated at 1 kHz, each level
%        a run of DURATION seconds; the vector strength at 1 kHz and the
%        rate of the cells and of their inputs are measured at each level
%        (a vector strength only where at least 30 spikes were pooled).
%   A figure of vector strength and rate against level is saved as PNG,
%   and the gain in vector strength (cells over their inputs) is printed.
%
%   CIRCUIT_DEMO(DURATION) runs DURATION seconds per level (default 0.5),
%   rounded to whole frames of 10 ms.
%   CIRCUIT_DEMO(DURATION, FIGURE_FILE) writes the figure to FIGURE_FILE
%   instead of demo/output/circuit_demo.png.
%   SUMMARY = CIRCUIT_DEMO(...) also returns the measured numbers.
%
%   See also OPEN_REFGEN, OPEN_SPIKESUM, CONVERGENT_WIRING, VECTOR_STRENGTH,
%   TRAIN_RATE, JOIN_FRAMES.
if nargin < 1 || isempty(duration)
  duration = 0.5;
end
if nargin < 2 || isempty(figure_file)
  figure_file = fullfile(demo_folder(), 'output', 'circuit_demo.png');
end
find_plugins();
setup = circuit_setup(duration);
started = tic;
measured = struct('cells', {}, 'inputs', {});
for level = 1:numel(setup.levels)
  measured(level) = run_level(setup, level);
end
seconds = toc(started);

summary.levels = setup.levels;
summary.cell_rate = arrayfun(@(m) m.cells.rate, measured);
summary.input_rate = arrayfun(@(m) m.inputs.rate, measured);
summary.cell_strength = arrayfun(@(m) m.cells.strength, measured);
summary.input_strength = arrayfun(@(m) m.inputs.strength, measured);
driven = ~isnan(summary.cell_strength) & summary.levels >= setup.gain_from;
summary.gain = mean(summary.cell_strength(driven) ./ summary.input_strength(driven));
summary.seconds = seconds;
summary.figure_file = figure_file;
draw_figure(summary, figure_file);

fprintf('circuit: %d fibres (high, medium, low spontaneous rate) onto %d cells of 8 to 20 inputs\n', ...
        setup.fibres, setup.cells);
fprintf('%8s %12s %12s %12s %12s\n', 'level', 'input VS', 'cell VS', 'input rate', 'cell rate');
for level = 1:numel(setup.levels)
  fprintf('%8d %12.3f %12.3f %12.1f %12.1f\n', setup.levels(level), summary.input_strength(level), ...
          summary.cell_strength(level), summary.input_rate(level), summary.cell_rate(level));
end
fprintf('gain in vector strength (cells over their inputs, levels from %d up): %.2f\n', setup.gain_from, summary.gain);
fprintf('%.1f s of simulated time in %.1f s; figure: %s\n', numel(setup.levels) * setup.duration, seconds, ...
        figure_file);
end

function setup = circuit_setup(duration)
% Every number the demo runs with, in one place.
setup.sample_rate = 1e5;
setup.frame_size = 1000;                     % frames of 10 ms
setup.frame_duration = setup.frame_size / setup.sample_rate;
setup.frames = max(1, round(duration / setup.frame_duration));
setup.duration = setup.frames * setup.frame_duration;
setup.modulation = 1000;                     % Hz
setup.levels = 0:10:90;                      % dB
setup.gain_from = 30;                        % the levels that drive the fibres
setup.per_class = 20;
setup.spont = [60 5 0.5];                    % spikes per second, high to low
setup.level_threshold = [10 25 45];          % dB where each class starts to rise
setup.fibres = 3 * setup.per_class;
setup.cells = 40;
setup.magnitude = 0.35;                      % in units of the threshold
setup.time_constant = 0.4e-3;                % seconds
setup.cell_dead_time = 0.7e-3;
rand('seed', 11);
setup.inputs_per_cell = 8 + floor(rand(1, setup.cells) * 13);
wiring = cell(1, setup.cells);
for m = 1:setup.cells
  wiring{m} = convergent_wiring(1, setup.inputs_per_cell(m), setup.fibres, m);
end
setup.inputs = [wiring{:}];
end

function rates = fibre_rates(setup, level, frame)
% One column of rates per fibre: its class's rate-level function at
% `level`, modulated at 1 kHz in proportion to its driven part.
t = ((frame - 1) * setup.frame_size + (0:setup.frame_size - 1)') / setup.sample_rate;
rates = zeros(setup.frame_size, setup.fibres);
for class = 1:3
  driven = 250 ./ (1 + exp(-(level - setup.level_threshold(class) - 15) / 6));
  mean_rate = setup.spont(class) + driven;
  column = mean_rate + driven * 0.9 * sin(2 * pi * setup.modulation * t);
  rates(:, (class - 1) * setup.per_class + (1:setup.per_class)) = repmat(column, 1, setup.per_class);
end
end

function measured = run_level(setup, level)
% One run at one level: the fibres' output as it comes is the cells' input.
fibres = open_refgen(sprintf('seed=%d fibres=%d', 100 * level, setup.fibres));
cells = open_spikesum(sprintf('neurons=%d', setup.cells));
release = onCleanup(@() cellfun(@mdx_release, {fibres, cells}));
mdx_config(fibres, 'spont', repelem(setup.spont, setup.per_class));
mdx_config(cells, 'NumChannels', setup.inputs_per_cell, ...
           'SynapseStrength', repmat([setup.magnitude setup.time_constant], 1, sum(setup.inputs_per_cell)), ...
           'Threshold', 1, 'dead_time', setup.cell_dead_time, 'Inputs', setup.inputs);
mdx_begin(fibres, setup.frame_size, setup.sample_rate);
mdx_begin(cells, setup.frame_size, setup.sample_rate);
input_frames = cell(1, setup.frames);
output_frames = cell(1, setup.frames);
for frame = 1:setup.frames
  input_frames{frame} = mdx_step(fibres, fibre_rates(setup, setup.levels(level), frame));
  output_frames{frame} = mdx_step(cells, input_frames{frame});
end
inputs = join_frames(input_frames, setup.frame_duration);
read = inputs(unique(setup.inputs));
outputs = join_frames(output_frames, setup.frame_duration);
measured.inputs = strength_and_rate(read, setup);
measured.cells = strength_and_rate(outputs, setup);
end

% A vector strength of fewer than MIN_SPIKES spikes says nothing: NaN.
function figures = strength_and_rate(trains, setup)
MIN_SPIKES = 30;
[figures.strength, ~, ~, spikes] = vector_strength(trains, setup.modulation);
if spikes < MIN_SPIKES
  figures.strength = NaN;
end
figures.rate = sum(cellfun(@numel, trains)) / (numel(trains) * setup.duration);
end

function draw_figure(summary, figure_file)
fig = hidden_figure();
close_figure = onCleanup(@() close(fig));
subplot(1, 2, 1);
plot(summary.levels, summary.input_strength, 'o-', summary.levels, summary.cell_strength, 's-', 'linewidth', 2);
legend({'inputs (fibres read)', 'cells'}, 'location', 'southeast');
label_axes('level (dB)', 'vector strength at 1 kHz', sprintf('phase locking: gain %.2f', summary.gain));
ylim([0 1]);
subplot(1, 2, 2);
plot(summary.levels, summary.input_rate, 'o-', summary.levels, summary.cell_rate, 's-', 'linewidth', 2);
legend({'inputs (fibres read)', 'cells'}, 'location', 'northwest');
label_axes('level (dB)', 'rate (spikes/s)', 'rate against level');
save_png(fig, figure_file);
end
