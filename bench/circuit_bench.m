function circuit_bench(model_results, rounds)
% circuit_bench
% circuit_bench(model_results)
% circuit_bench(model_results, rounds)
%   Times one circuit from Octave: 1000 Poisson fibres (rate
%   200 + 150 sin(2 pi 100 t) spikes per second at 100 kHz) feeding 100
%   shot-noise neurons of 20 distinct random fibres each, one time constant
%   for all of a neuron's channels, in frames of 10 ms, for 1 s. Three ways:
%     per-handle  one fibre population, 100 neuron handles fed each frame
%                 through split_trains and concatenation, as a script did
%                 before neuron populations;
%     population  one fibre population and one neuron population with
%                 Inputs, one thread each: out = mdx_step(cells, mdx_step(fibres, rate));
%     threads=4   the same with threads=4 on both.
%   Prints seconds per simulated second of each, the ratios, and, given
%   model_bench's medians (--medians_out), the population's time over the
%   engine alone on the same work (model_bench's circuit/shared/.../T1);
%   and, when python3 can import brian2 (Debian's python3-brian), Brian2's
%   time on the same circuit (brian_circuit.py, once) over the population's.
%
%   Every way runs once per round, `rounds` rounds (default 3); a time is
%   the median of its rounds, a ratio the median of the ratios round by
%   round. See scripts/bench.sh, which builds everything and runs this.
  if nargin < 1
    model_results = '';
  end
  if nargin < 2
    rounds = 3;
  end
  sample_rate = 1e5;
  frame_size = 1000;
  frames = 100;
  fibres = 1000;
  cells = 100;
  channels = 20;
  rate = 200 + 150 * sin(2 * pi * 100 * (0:frame_size - 1)' / sample_rate);
  inputs = convergent_wiring(cells, channels, fibres, 7);
  strength = repmat([10e-9 0.5e-3], 1, channels);

  ways = {'per-handle', @() per_handle(1); 'population', @() population(1); 'threads=4', @() population(4)};
  times = zeros(rounds, size(ways, 1));
  for round = 1:rounds
    for w = 1:size(ways, 1)
      times(round, w) = ways{w, 2}();
    end
  end
  median_time = median(times, 1);
  fprintf('\n%-14s %14s %16s\n', 'circuit', 's per sim. s', 'per-handle/this');
  for w = 1:size(ways, 1)
    fprintf('%-14s %14.4f %16.1f\n', ways{w, 1}, median_time(w), median(times(:, 1) ./ times(:, w)));
  end
  engine = engine_alone(model_results);
  if ~isnan(engine)
    fprintf('population / engine alone (model_bench, %.4f s per sim. s): %.2f\n', engine, median_time(2) / engine);
  end
  brian = brian_circuit();
  if isempty(brian)
    fprintf('Brian2: not installed (Debian package python3-brian): skipped\n');
  else
    fprintf('Brian2 %s (%s): %.4f s per sim. s, %.1f times the population''s\n', brian.version, brian.code, ...
            brian.seconds_per_simulated_second, brian.seconds_per_simulated_second / median_time(2));
  end
  fprintf('Medians of %d rounds; 1000 fibres, 100 cells of 20 fibres, frames of 10 ms, 1 s.\n', rounds);

  % Seconds for the simulated second, fibres and neurons included.
  function seconds = per_handle(threads)
    source = open_fibres(threads);
    handles = cell(1, cells);
    for m = 1:cells
      handles{m} = open_spikesum();
      mdx_config(handles{m}, 'NumChannels', channels, 'SynapseStrength', strength, 'Threshold', 30e-9);
      mdx_begin(handles{m}, frame_size, sample_rate);
    end
    wiring = reshape(inputs, channels, cells);
    started = tic();
    for frame = 1:frames
      trains = split_trains(mdx_step(source, rate));
      for m = 1:cells
        read = cellfun(@(train) [train; -1], trains(wiring(:, m)), 'UniformOutput', false);
        mdx_step(handles{m}, vertcat(read{:}));
      end
    end
    seconds = toc(started);
    cellfun(@mdx_release, handles);
    mdx_release(source);
  end

  function seconds = population(threads)
    source = open_fibres(threads);
    target = open_spikesum(sprintf('neurons=%d threads=%d', cells, threads));
    mdx_config(target, 'NumChannels', channels, 'SynapseStrength', strength, 'Threshold', 30e-9, 'Inputs', inputs);
    mdx_begin(target, frame_size, sample_rate);
    started = tic();
    for frame = 1:frames
      mdx_step(target, mdx_step(source, rate));
    end
    seconds = toc(started);
    mdx_release(target);
    mdx_release(source);
  end

  function handle = open_fibres(threads)
    handle = open_poissgen(sprintf('seed=1 fibres=%d threads=%d', fibres, threads));
    mdx_begin(handle, frame_size, sample_rate);
  end
end

% Brian2's run of the same circuit, or [] without Brian2.
function brian = brian_circuit()
  brian = [];
  script = fullfile(fileparts(mfilename('fullpath')), 'brian_circuit.py');
  for python = {'/usr/bin/python3', 'python3'}
    if system([python{1} ' -c "import brian2" >/dev/null 2>&1']) ~= 0
      continue;
    end
    [status, output] = system(['OMP_NUM_THREADS=1 ' python{1} ' ' script ' 1']);
    lines = strsplit(strtrim(output), "\n");
    if status == 0
      brian = jsondecode(lines{end});
    end
    return;
  end
end

% model_bench's time of the same work, in seconds per simulated second, or NaN.
function seconds = engine_alone(file)
  seconds = NaN;
  if isempty(file)
    return;
  end
  runs = jsondecode(fileread(file)).benchmarks;
  if isstruct(runs)
    runs = num2cell(runs);
  end
  for k = 1:numel(runs)
    if strcmp(runs{k}.name, 'circuit/shared/K1000/M100/C20/T1')
      seconds = 1e5 / runs{k}.items_per_second;
    end
  end
end
