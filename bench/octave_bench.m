function octave_bench(model_results, rounds)
% octave_bench
% octave_bench(model_results)
% octave_bench(model_results, rounds)
%   Times the two spike generators on one job, 10 s of the rate
%   200 + 150 sin(2 pi 100 t) spikes per second at 100 kHz: through mdx_step
%   in frames of 1e3, 1e4 and 1e5 samples, as plain Octave (octave_poisson,
%   octave_refractory) and, when python3 can import it, as Brian2
%   (brian_bench.py). Times mdx_step's cost per call against a call of an
%   empty plug-in, and 1000 Poisson fibres over 100 frames of 1000 samples
%   as 1000 handles and as one handle of 1000 fibres. Prints one table of
%   times and ratios.
%
%   Every contender runs once per round, `rounds` rounds (default 5); a time
%   is the median of its rounds and a ratio between two of them the median
%   of their ratios round by round.
%
%   model_results, optional: the medians that model_bench writes with
%   --medians_out; the models' own cost per sample is then read from it and
%   the calls through mdx_step are also given as a ratio to that cost.
%   Those ratios join two programs, so they are ratios of the two medians.
%
%   Needs the plug-ins, empty_mex and this folder on the path; see
%   scripts/bench.sh, which builds everything and runs this.
  if nargin < 1
    model_results = '';
  end
  if nargin < 2
    rounds = 5;
  end
  sample_rate = 1e5;
  samples = 1e6;
  loop_samples = 1e5;       % the Octave loop is timed on this much of the job
  frame_sizes = [1e3 1e4 1e5];
  compared_frame = 1e4;     % the frame size the other ways are compared with
  rate = 200 + 150 * sin(2 * pi * 100 * (0:samples - 1)' / sample_rate);
  own = models_own_cost(model_results);
  rand('state', 1);

  % The contenders: a name, the job, and the samples it covers.
  jobs = struct('name', {}, 'run', {}, 'samples', {});
  generators = {'poissgen', @open_poissgen; 'refgen', @open_refgen};
  handles = cell(size(generators, 1), numel(frame_sizes));
  for g = 1:size(generators, 1)
    for f = 1:numel(frame_sizes)
      handles{g, f} = generators{g, 2}('seed=1');
      mdx_begin(handles{g, f}, frame_sizes(f), sample_rate);
      calls = samples / frame_sizes(f);
      frame = rate(1:frame_sizes(f));    % the rate is periodic: every frame is the same
      jobs(end + 1) = job(sprintf('%s/%d', generators{g, 1}, frame_sizes(f)), ...
                          @() step_frames(handles{g, f}, frame, calls), samples);
    end
  end
  jobs(end + 1) = job('octave_poisson', @() octave_poisson(rate, sample_rate), samples);
  jobs(end + 1) = job('octave_poisson/framed', @() poisson_in_frames(rate, compared_frame, sample_rate), samples);
  jobs(end + 1) = job('octave_refractory', @() octave_refractory(rate(1:loop_samples), sample_rate), loop_samples);
  call_handle = open_poissgen('seed=1');
  mdx_begin(call_handle, 1, sample_rate);
  calls = 2e4;
  jobs(end + 1) = job('call/mdx_step', @() step_frames(call_handle, 200, calls), calls);
  jobs(end + 1) = job('call/empty', @() empty_calls(call_handle, 200, calls), calls);
  [population_jobs, population_handles] = population_contenders(rate, sample_rate);
  jobs = [jobs population_jobs];

  times = time_in_rounds(jobs, rounds);
  brian = brian_results();

  rows = {};
  labels = {'Poisson generator', 'Refractory generator'};
  model_names = {'poissgen/sine/rep1/10000', 'refgen/sine/rep1/10000'};
  for g = 1:size(generators, 1)
    reference = index_of(jobs, sprintf('%s/%d', generators{g, 1}, compared_frame));
    rows(end + 1, :) = {labels{g}, NaN, '', ''};
    model_ns = NaN;
    if isfield(own, 'map') && isKey(own.map, model_names{g})
      model_ns = own.map(model_names{g});
      rows(end + 1, :) = {sprintf('  model alone (model_bench, frames of %d)', compared_frame), model_ns, '1.00', ''};
    end
    for f = 1:numel(frame_sizes)
      k = index_of(jobs, sprintf('%s/%d', generators{g, 1}, frame_sizes(f)));
      rows(end + 1, :) = {sprintf('  mdx_step, frames of %d', frame_sizes(f)), ns_per_sample(jobs, times, k), ...
                          ratio_text(ns_per_sample(jobs, times, k) / model_ns), ''};
    end
    if g == 1
      whole = index_of(jobs, 'octave_poisson');
      framed = index_of(jobs, 'octave_poisson/framed');
      rows(end + 1, :) = {'  Octave, cumsum and lookup, one call', ns_per_sample(jobs, times, whole), '', ...
                          ratio_text(per_sample_ratio(jobs, times, whole, reference))};
      rows(end + 1, :) = {sprintf('  Octave, cumsum and lookup, frames of %d', compared_frame), ...
                          ns_per_sample(jobs, times, framed), '', ratio_text(per_sample_ratio(jobs, times, framed, reference))};
      brian_field = 'poisson_ns_per_neuron_step';
      brian_name = 'PoissonGroup';
    else
      looped = index_of(jobs, 'octave_refractory');
      rows(end + 1, :) = {sprintf('  Octave, loop over the first %d samples', loop_samples), ...
                          ns_per_sample(jobs, times, looped), '', ratio_text(per_sample_ratio(jobs, times, looped, reference))};
      brian_field = 'refractory_ns_per_neuron_step';
      brian_name = 'NeuronGroup';
    end
    for run = brian.runs(:)'
      ns = run{1}.(brian_field);
      rows(end + 1, :) = {sprintf('  Brian2 %s, %d neurons, per neuron-step', brian_name, run{1}.neurons), ns, '', ...
                          ratio_text(ns / ns_per_sample(jobs, times, reference))};
    end
  end
  print_table(rows, compared_frame);

  step_call = index_of(jobs, 'call/mdx_step');
  empty_call = index_of(jobs, 'call/empty');
  poisson_frames = arrayfun(@(f) index_of(jobs, sprintf('poissgen/%d', f)), frame_sizes);
  % Time per call = a + b * frame size: a is the cost of a call, b of a sample.
  per_call_ns = arrayfun(@(k) ns_per_sample(jobs, times, k), poisson_frames) .* frame_sizes;
  fit = [ones(numel(frame_sizes), 1) frame_sizes(:)] \ per_call_ns(:);
  printf('\nCost of one call, from Octave (frames of one sample, Poisson generator):\n');
  printf('  empty plug-in call            %8.2f us\n', ns_per_sample(jobs, times, empty_call) / 1e3);
  printf('  mdx_step                      %8.2f us   %.2f x the empty call\n', ...
         ns_per_sample(jobs, times, step_call) / 1e3, per_sample_ratio(jobs, times, step_call, empty_call));
  printf('  mdx_step over frames, fitted  %8.2f us per call + %.3f ns per sample\n', fit(1) / 1e3, fit(2));

  print_populations(jobs, times, own);

  if isempty(brian.runs)
    printf('\nBrian2: %s\n', brian.note);
  else
    printf('\nBrian2 %s, %s, %g s simulated per run; its ratios are ratios of medians.\n', ...
           brian.version, brian.code, brian.seconds);
  end
  printf('Times are medians of %d rounds; ratios are medians of the ratios round by round.\n', rounds);
  cellfun(@mdx_release, [handles(:)' {call_handle} population_handles]);
end

function entry = job(name, run, samples)
  entry = struct('name', name, 'run', run, 'samples', samples);
end

function k = index_of(jobs, name)
  k = find(strcmp({jobs.name}, name));
end

% times(j, r): seconds of job j in round r, every job once per round.
function times = time_in_rounds(jobs, rounds)
  for j = 1:numel(jobs)
    jobs(j).run();   % warm-up: first calls load plug-ins and fill caches
  end
  times = zeros(numel(jobs), rounds);
  for r = 1:rounds
    for j = 1:numel(jobs)
      started = tic;
      jobs(j).run();
      times(j, r) = toc(started);
    end
  end
end

function ns = ns_per_sample(jobs, times, k)
  ns = 1e9 * median(times(k, :)) / jobs(k).samples;
end

% Job a's time per sample over job b's, the median of the rounds' ratios.
function ratio = per_sample_ratio(jobs, times, a, b)
  ratio = median((times(a, :) / jobs(a).samples) ./ (times(b, :) / jobs(b).samples));
end

function step_frames(handle, frame, calls)
  for k = 1:calls
    spikes = mdx_step(handle, frame);
  end
end

function empty_calls(handle, frame, calls)
  for k = 1:calls
    spikes = empty_mex(handle, frame);
  end
end

function spikes = poisson_in_frames(rate, frame_size, sample_rate)
  % Without refractoriness nothing needs to run on from frame to frame.
  spikes = cell(numel(rate) / frame_size, 1);
  for k = 1:numel(spikes)
    first = (k - 1) * frame_size;
    spikes{k} = first / sample_rate + octave_poisson(rate(first + 1:first + frame_size), sample_rate);
  end
  spikes = vertcat(spikes{:});
end

% 1000 Poisson fibres, 100 frames of 1000 samples of the shared rate: as
% 1000 handles of one fibre, and as one handle of 1000 fibres, with one
% thread and with four.
function [jobs, handles] = population_contenders(rate, sample_rate)
  fibres = 1000;
  frames = 100;
  frame = rate(1:1000);
  singles = cell(1, fibres);
  for k = 1:fibres
    singles{k} = open_poissgen(sprintf('seed=%d', k));
    mdx_begin(singles{k}, numel(frame), sample_rate);
  end
  together = open_poissgen('seed=1 fibres=1000');
  threaded = open_poissgen('seed=1 fibres=1000 threads=4');
  mdx_begin(together, numel(frame), sample_rate);
  mdx_begin(threaded, numel(frame), sample_rate);
  work = fibres * frames * numel(frame);
  jobs = [job('fibres/1000 handles', @() step_each(singles, frame, frames), work), ...
          job('fibres/one handle', @() step_frames(together, frame, frames), work), ...
          job('fibres/one handle, 4 threads', @() step_frames(threaded, frame, frames), work)];
  handles = [singles {together threaded}];
end

function step_each(handles, frame, frames)
  for f = 1:frames
    for k = 1:numel(handles)
      spikes = mdx_step(handles{k}, frame);
    end
  end
end

function print_populations(jobs, times, own)
  singles = index_of(jobs, 'fibres/1000 handles');
  together = index_of(jobs, 'fibres/one handle');
  threaded = index_of(jobs, 'fibres/one handle, 4 threads');
  engine = NaN;
  if isfield(own, 'map') && isKey(own.map, 'population/poissgen/shared/K1000/1000')
    engine = own.map('population/poissgen/shared/K1000/1000');
  end
  printf('\n%-52s %12s %14s %10s\n', '1000 Poisson fibres x 100 frames of 1000 samples', 'ns/sample', ...
         'x one handle', 'x engine');
  printf('%-52s %12.3f\n', '  engine alone (model_bench, K1000, frames of 1000)', engine);
  for k = [singles together threaded]
    printf('%-52s %12.3f %14s %10s\n', ['  ' strrep(jobs(k).name, 'fibres/', '')], ns_per_sample(jobs, times, k), ...
           ratio_text(per_sample_ratio(jobs, times, k, together)), ratio_text(ns_per_sample(jobs, times, k) / engine));
  end
  printf('x one handle: over one handle of 1000 fibres; x engine: over the engine alone, a ratio of medians.\n');
end

function own = models_own_cost(file)
  own = struct();
  if isempty(file)
    return;
  end
  results = jsondecode(fileread(file));
  own.map = containers.Map();
  runs = results.benchmarks;
  if isstruct(runs)
    runs = num2cell(runs);
  end
  for k = 1:numel(runs)
    run = runs{k};
    if isfield(run, 'items_per_second') && strcmp(run.run_type, 'iteration')
      own.map(run.name) = 1e9 / run.items_per_second;
    end
  end
end

function brian = brian_results()
  brian = struct('runs', {{}}, 'note', 'not installed (Debian package python3-brian): skipped');
  script = fullfile(fileparts(mfilename('fullpath')), 'brian_bench.py');
  for python = {'/usr/bin/python3', 'python3'}
    if system([python{1} ' -c "import brian2" >/dev/null 2>&1']) != 0
      continue;
    end
    [status, output] = system([python{1} ' ' script ' 10,1000 0.5 2>/dev/null']);
    lines = strsplit(strtrim(output), "\n");
    if status != 0
      brian.note = 'brian_bench.py failed: skipped';
      return;
    end
    brian = jsondecode(lines{end});
    if isstruct(brian.runs)
      brian.runs = num2cell(brian.runs);
    end
    return;
  end
end

function text = ratio_text(ratio)
  if isnan(ratio)
    text = '';
  else
    text = sprintf('%.2f', ratio);
  end
end

function print_table(rows, compared_frame)
  printf('\n%-52s %12s %10s %10s\n', 'job: 1e6 samples at 100 kHz', 'ns/sample', 'x model', 'x plug-in');
  for k = 1:size(rows, 1)
    if isnan(rows{k, 2})
      printf('%s\n', rows{k, 1});
    else
      printf('%-52s %12.2f %10s %10s\n', rows{k, 1}, rows{k, 2}, rows{k, 3}, rows{k, 4});
    end
  end
  printf('x model: over the model''s own cost per sample, from model_bench (a ratio of medians).\n');
  printf('x plug-in: over the plug-in through mdx_step in frames of %d samples.\n', compared_frame);
end
