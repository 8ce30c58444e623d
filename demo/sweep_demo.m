function summary = sweep_demo(duration, figure_file, workers)
%SWEEP_DEMO  A sweep over fibres and levels on every core, with a figure.
%   SWEEP_DEMO runs a population of refractory fibres (OPEN_REFGEN) of three
%   spontaneous-rate classes (low 0.5, medium 10 and high 60 spikes/s, with
%   thresholds that fall as the spontaneous rate rises) over ten levels of
%   a 250 Hz tone, 0 to 90 dB: thirty tasks of MDX_SWEEP (one per class and
%   level), each driving 20 fibres for 3 seconds frame by frame. It runs the
%   sweep once in this process and once on a worker process per core,
%   prints the speed-up and whether the results equal the serial run's,
%   and writes a figure: the rate-level function of each class (mean and
%   standard error over its fibres) and the vector strength at the tone
%   against level.
%
%   SWEEP_DEMO(DURATION) drives each fibre DURATION seconds, rounded to
%   frames of 10 ms. SWEEP_DEMO(DURATION, FIGURE_FILE) writes the figure
%   to FIGURE_FILE instead of demo/output/sweep_demo.png.
%   SWEEP_DEMO(DURATION, FIGURE_FILE, WORKERS) uses WORKERS processes
%   instead of one per core. SUMMARY = SWEEP_DEMO(...) returns the printed
%   numbers and the rate-level functions as a struct.
%
%   Each task opens one generator per fibre, seeded from the task's seed
%   (see FIBRE_TASK), so the sweep gives the same results however it is
%   split.
%
%   See also MDX_SWEEP, FIBRE_TASK, RATE_LEVEL, VECTOR_STRENGTH.
if nargin < 1 || isempty(duration)
  duration = 3;
end
if nargin < 2 || isempty(figure_file)
  figure_file = fullfile(demo_folder(), 'output', 'sweep_demo.png');
end
if nargin < 3 || isempty(workers)
  workers = nproc('current');
end
find_plugins();

setup = sweep_setup(duration);
params = task_params(setup);
started = tic();
serial = mdx_sweep(@fibre_task, params, 'Seed', setup.seed);
serial_seconds = toc(started);
started = tic();
parallel = mdx_sweep(@fibre_task, params, 'Seed', setup.seed, 'Workers', workers);
parallel_seconds = toc(started);

curves = rate_level_curves(setup, params, parallel);
draw_figure(setup, curves, figure_file);
summary = struct('setup', setup, 'tasks', numel(params), 'workers', min(workers, numel(params)), ...
                 'serial_seconds', serial_seconds, 'parallel_seconds', parallel_seconds, ...
                 'speed_up', serial_seconds / parallel_seconds, 'identical', isequal(serial, parallel), ...
                 'spikes', sum(cellfun(@(result) sum(result.spikes), parallel)), ...
                 'curves', curves, 'figure_file', figure_file);
print_summary(summary);
end

function setup = sweep_setup(duration)
% Every number the demo runs with, in one place.
setup.sample_rate = 1e5;                 % samples per second
setup.frame_size = 1000;                 % samples: frames of 10 ms
setup.duration = max(1, round(duration * setup.sample_rate / setup.frame_size)) ...
                 * setup.frame_size / setup.sample_rate;
setup.fibres = 20;                       % per class and level
setup.tone = 250;                        % Hz
setup.driven = 200;                      % spikes/s at saturation
setup.levels = 0:10:90;                  % dB
setup.classes = struct('name', {'low', 'medium', 'high'}, 'spont', {0.5, 10, 60}, ...
                       'threshold', {35, 20, 5});   % spikes/s and dB
setup.seed = 1;
end

function params = task_params(setup)
% One task per class and level, each holding all it needs.
[class_index, level_index] = ndgrid(1:numel(setup.classes), 1:numel(setup.levels));
params = struct('class', num2cell(class_index(:)'), 'level', num2cell(setup.levels(level_index(:)')));
for k = 1:numel(params)
  class = setup.classes(params(k).class);
  params(k).spont = class.spont;
  params(k).threshold = class.threshold;
  params(k).fibres = setup.fibres;
  params(k).duration = setup.duration;
  params(k).frame_size = setup.frame_size;
  params(k).sample_rate = setup.sample_rate;
  params(k).tone = setup.tone;
  params(k).driven = setup.driven;
end
end

function curves = rate_level_curves(setup, params, results)
% Per class: the rate-level function over its fibres, and the mean vector
% strength at each level.
curves = struct('name', {setup.classes.name});
for c = 1:numel(setup.classes)
  tasks = find([params.class] == c);
  level = repelem([params(tasks).level], setup.fibres);
  rate = cellfun(@(result) result.rate, results(tasks), 'UniformOutput', false);
  strength = cellfun(@(result) result.strength, results(tasks), 'UniformOutput', false);
  spikes = cellfun(@(result) result.spikes, results(tasks), 'UniformOutput', false);
  [curves(c).levels, curves(c).rate, curves(c).rate_sem] = rate_level(level, [rate{:}]);
  % A fibre without spikes has no phase to lock: it is left out.
  firing = [spikes{:}] > 0;
  strength = [strength{:}];
  [curves(c).strength_levels, curves(c).strength, curves(c).strength_sem] = ...
      rate_level(level(firing), strength(firing));
end
end

function print_summary(s)
setup = s.setup;
fprintf('Swept %d tasks: %d fibre classes x %d levels (%g to %g dB of a %g Hz tone),\n', s.tasks, ...
        numel(setup.classes), numel(setup.levels), setup.levels(1), setup.levels(end), setup.tone);
fprintf('  %d refractory fibres per task, %.2f s each at %g kHz; %d spikes in all.\n', ...
        setup.fibres, setup.duration, setup.sample_rate / 1e3, s.spikes);
for curve = s.curves
  fprintf('  %-6s spont.: %5.1f to %5.1f spikes/s; vector strength %.2f to %.2f.\n', curve.name, ...
          min(curve.rate), max(curve.rate), min(curve.strength), max(curve.strength));
end
fprintf('One process: %.2f s; %d worker processes: %.2f s, %.1f times faster.\n', ...
        s.serial_seconds, s.workers, s.parallel_seconds, s.speed_up);
if s.identical
  fprintf('The results of the workers equal the serial run''s, bit for bit.\n');
else
  fprintf('The results of the workers DIFFER from the serial run''s.\n');
end
fprintf('Figure: %s\n', s.figure_file);
end

function draw_figure(setup, curves, figure_file)
fig = hidden_figure();
set(fig, 'paperposition', [0 0 15 7]);     % 1080 x 504 pixels
colours = [0.1 0.3 0.8; 0.1 0.6 0.2; 0.85 0.2 0.1];
names = arrayfun(@(class) sprintf('%s spont. (%g spikes/s)', class.name, class.spont), setup.classes, ...
                 'UniformOutput', false);
subplot(1, 2, 1);
plot_curves(curves, 'levels', 'rate', 'rate_sem', colours);
axis([setup.levels(1) - 5, setup.levels(end) + 5, 0, 1.45 * max(vertcat(curves.rate)) + 1]);   % room for the key
key = legend(names, 'location', 'northwest');
set(key, 'fontsize', 11);
label_axes('level (dB)', 'rate (spikes/s)', sprintf('Rate-level functions, %d fibres per class and level', setup.fibres));
subplot(1, 2, 2);
plot_curves(curves, 'strength_levels', 'strength', 'strength_sem', colours);
axis([setup.levels(1) - 5, setup.levels(end) + 5, 0, 1]);
label_axes('level (dB)', sprintf('vector strength at %g Hz', setup.tone), 'Phase locking against level, the same classes');
save_png(fig, figure_file);
close(fig);
end

function plot_curves(curves, levels, field, spread, colours)
hold on;
for c = 1:numel(curves)
  bars = errorbar(curves(c).(levels), curves(c).(field), curves(c).(spread), '-o');
  set(bars, 'color', colours(c, :), 'linewidth', 2, 'markerfacecolor', colours(c, :));
end
hold off;
end
