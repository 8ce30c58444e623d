function table = study(duration, workers)
%STUDY  Rate and phase locking against level: fibres of three classes and the cells they drive.
%   STUDY runs 60 refractory fibres, 20 of each spontaneous-rate class (low
%   0.5, medium 10 and high 60 spikes/s, thresholds 35, 20 and 5 dB), over
%   ten levels of a 250 Hz tone, 0 to 90 dB, one task of MDX_SWEEP per
%   class and level (STUDY_TASK); in each task 8 of the fibres converge on
%   a shot-noise cell. It prints, for each class and level, the fibres'
%   mean rate and its standard error (RATE_LEVEL), the vector strength of
%   their spikes at the tone, and the cell's rate and vector strength.
%
%   STUDY(DURATION) runs DURATION seconds (default 1), rounded to frames
%   of 10 ms; STUDY(DURATION, WORKERS) runs the tasks on WORKERS worker
%   processes (the parallel package). TABLE = STUDY(...) returns the
%   printed numbers, one row per class and level: class, level, mean
%   rate, its standard error, vector strength, cell rate, cell vector
%   strength.
%
%   The same study in Python, python3 demo/study.py [duration] [workers],
%   prints the same numbers.
%
%   See also STUDY_TASK, MDX_SWEEP, RATE_LEVEL, VECTOR_STRENGTH.
if nargin < 1 || isempty(duration)
  duration = 1;
end
if nargin < 2
  workers = 0;
end
find_plugins();
if workers > 0
  pkg load parallel
end

classes = struct('name', {'low', 'medium', 'high'}, 'spont', {0.5, 10, 60}, 'threshold', {35, 20, 5});
levels = 0:10:90;
[class_index, level_index] = ndgrid(1:numel(classes), 1:numel(levels));
params = struct('class', num2cell(class_index(:)'), 'level', num2cell(levels(level_index(:)')));
for k = 1:numel(params)
  params(k).spont = classes(params(k).class).spont;
  params(k).threshold = classes(params(k).class).threshold;
  params(k).fibres = 20;
  params(k).convergence = 8;
  params(k).synapse = [0.3, 1e-3];          % magnitude and time constant (s) of each channel
  params(k).sample_rate = 1e5;
  params(k).frame_size = 1000;
  params(k).frames = max(1, round(duration * 100));
  params(k).tone = 250;
  params(k).driven = 200;
end
results = mdx_sweep(@study_task, params, 'Seed', 1, 'Workers', workers);

table = zeros(0, 7);
for c = 1:numel(classes)
  tasks = find([params.class] == c);
  rates = cellfun(@(result) result.fibre_rates, results(tasks), 'UniformOutput', false);
  [task_levels, mean_rate, sem] = rate_level(repelem([params(tasks).level], 20), [rates{:}]);
  for k = 1:numel(tasks)
    result = results{tasks(k)};
    table(end + 1, :) = [c, task_levels(k), mean_rate(k), sem(k), result.fibre_strength, ...
                         result.cell_rate, result.cell_strength]; %#ok<AGROW> 30 rows
  end
end
fprintf('class   level  fibre rate (spikes/s)  fibre VS  cell rate  cell VS\n');
for row = table'
  fprintf('%-6s  %3d dB  %8.3f +- %7.3f  %8.4f  %9.3f  %7.4f\n', classes(row(1)).name, row(2:end));
end
end
