function octave_bench(model_results)
% octave_bench
% octave_bench(model_results)
%   Times the two spike generators on one job, 10 s of the rate
%   200 + 150 sin(2 pi 100 t) spikes per second at 100 kHz: through mdx_step
%   in frames of 1e3, 1e4 and 1e5 samples, as plain Octave (octave_poisson,
%   octave_refractory) and, when python3 can import it, as Brian2
%   (brian_bench.py). Also times mdx_step's cost per call against a call of
%   an empty plug-in. Prints one table of times and ratios.
%
%   model_results, optional: the JSON file that model_bench writes with
%   --benchmark_out; the models' own cost per sample is then read from it and
%   the calls through mdx_step are also given as a ratio to that cost.
%
%   Needs the plug-ins, empty_mex and this folder on the path; see
%   scripts/bench.sh, which builds everything and runs this.
  if nargin < 1
    model_results = '';
  end
  sample_rate = 1e5;
  samples = 1e6;
  loop_samples = 1e5;       % the Octave loop is timed on this much of the job
  frame_sizes = [1e3 1e4 1e5];
  compared_frame = 1e4;     % the frame size the other ways are compared with
  rate = 200 + 150 * sin(2 * pi * 100 * (0:samples - 1)' / sample_rate);
  own = models_own_cost(model_results);
  rand('state', 1);

  rows = {};
  generators = {'Poisson generator', @open_poissgen, 'poissgen/sine/rep1/10000'; ...
                'Refractory generator', @open_refgen, 'refgen/sine/rep1/10000'};
  plugin_ns = zeros(size(generators, 1), numel(frame_sizes));
  for g = 1:size(generators, 1)
    for f = 1:numel(frame_sizes)
      plugin_ns(g, f) = 1e9 * plugin_seconds(generators{g, 2}, rate, frame_sizes(f), sample_rate) / samples;
    end
  end
  brian = brian_results();

  for g = 1:size(generators, 1)
    reference = plugin_ns(g, frame_sizes == compared_frame);
    rows(end + 1, :) = {generators{g, 1}, NaN, '', ''};
    model_ns = NaN;
    if isfield(own, 'map') && isKey(own.map, generators{g, 3})
      model_ns = own.map(generators{g, 3});
      rows(end + 1, :) = {sprintf('  model alone (model_bench, frames of %d)', compared_frame), model_ns, '1.00', ''};
    end
    for f = 1:numel(frame_sizes)
      rows(end + 1, :) = {sprintf('  mdx_step, frames of %d', frame_sizes(f)), plugin_ns(g, f), ...
                          ratio_text(plugin_ns(g, f), model_ns), ''};
    end
    if g == 1
      whole = 1e9 * best_seconds(@() octave_poisson(rate, sample_rate), 3) / samples;
      framed = 1e9 * best_seconds(@() poisson_in_frames(rate, compared_frame, sample_rate), 3) / samples;
      rows(end + 1, :) = {'  Octave, cumsum and lookup, one call', whole, '', ratio_text(whole, reference)};
      rows(end + 1, :) = {sprintf('  Octave, cumsum and lookup, frames of %d', compared_frame), framed, '', ...
                          ratio_text(framed, reference)};
      brian_field = 'poisson_ns_per_neuron_step';
      brian_name = 'PoissonGroup';
    else
      looped = 1e9 * best_seconds(@() octave_refractory(rate(1:loop_samples), sample_rate), 1) / loop_samples;
      rows(end + 1, :) = {sprintf('  Octave, loop over the first %d samples', loop_samples), looped, '', ...
                          ratio_text(looped, reference)};
      brian_field = 'refractory_ns_per_neuron_step';
      brian_name = 'NeuronGroup';
    end
    for run = brian.runs(:)'
      ns = run{1}.(brian_field);
      rows(end + 1, :) = {sprintf('  Brian2 %s, %d neurons, per neuron-step', brian_name, run{1}.neurons), ns, '', ...
                          ratio_text(ns, reference)};
    end
  end

  [empty_us, step_us] = per_call_microseconds(sample_rate);
  % Time per call = a + b * frame size: a is the cost of a call, b of a sample.
  fit = [ones(numel(frame_sizes), 1) frame_sizes(:)] \ (plugin_ns(1, :)' .* frame_sizes(:));
  print_table(rows, compared_frame);
  printf('\nCost of one call, from Octave (frames of one sample, Poisson generator):\n');
  printf('  empty plug-in call            %8.2f us\n', empty_us);
  printf('  mdx_step                      %8.2f us   %.2f x the empty call\n', step_us, step_us / empty_us);
  printf('  mdx_step over frames, fitted  %8.2f us per call + %.3f ns per sample\n', fit(1) / 1e3, fit(2));
  if isempty(brian.runs)
    printf('\nBrian2: %s\n', brian.note);
  else
    printf('\nBrian2 %s, %s, %g s simulated per run.\n', brian.version, brian.code, brian.seconds);
  end
  printf('Times are the best of several runs; ratios come from this one run.\n');
end

function seconds = plugin_seconds(open_model, rate, frame_size, sample_rate)
  frame = rate(1:frame_size);    % the rate is periodic: every frame is the same
  calls = numel(rate) / frame_size;
  handle = open_model('seed=1');
  mdx_begin(handle, frame_size, sample_rate);
  seconds = best_seconds(@() step_frames(handle, frame, calls), 5);
  mdx_release(handle);
end

function step_frames(handle, frame, calls)
  for k = 1:calls
    spikes = mdx_step(handle, frame);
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

function [empty_us, step_us] = per_call_microseconds(sample_rate)
  calls = 2e4;
  handle = open_poissgen('seed=1');
  mdx_begin(handle, 1, sample_rate);
  step_us = 1e6 * best_seconds(@() step_frames(handle, 200, calls), 5) / calls;
  empty_us = 1e6 * best_seconds(@() empty_calls(handle, 200, calls), 5) / calls;
  mdx_release(handle);
end

function empty_calls(handle, frame, calls)
  for k = 1:calls
    spikes = empty_mex(handle, frame);
  end
end

function seconds = best_seconds(job, repeats)
  job();   % warm-up: first calls load plug-ins and fill caches
  seconds = Inf;
  for r = 1:repeats
    started = tic;
    job();
    seconds = min(seconds, toc(started));
  end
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
      ns = 1e9 / run.items_per_second;
      if isKey(own.map, run.name)
        ns = min(ns, own.map(run.name));   % the best of the repetitions
      end
      own.map(run.name) = ns;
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

function text = ratio_text(value, reference)
  if isnan(reference)
    text = '';
  else
    text = sprintf('%.2f', value / reference);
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
  printf('x model: over the model''s own cost per sample, from model_bench.\n');
  printf('x plug-in: over the plug-in through mdx_step in frames of %d samples.\n', compared_frame);
end
