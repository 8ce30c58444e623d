% Each model opened, configured, begun, stepped, begun afresh, stepped,
% refused, finished and released 10,000 times, and the batch command run as often: the resident
% size of Octave stays flat. Every cycle handles blocks of kilobytes (a
% channel table and run arrays for 400 channels, output blocks of at least
% 401 doubles), so that a leak of any one of them would grow the process by
% tens of megabytes, far beyond what the allocator's own slack can reach.
function test_memory_flat()
cycles = 10000;
allowed_growth_mb = 20;

% One spike, on the first of many channels: the tables are large, the
% decays it costs few.
channels = 400;
spikes = [1e-3, -ones(1, channels)];

models = {
  'open_spikesum',  @() cycle_spikesum(channels, spikes)
  'open_refgen',    @() cycle_generator(@open_refgen, 1e9 * ones(1, 1000))
  'open_poissgen',  @() cycle_generator(@open_poissgen, 1500 * ones(1, 1000))
  'spikesum_batch', @() cycle_batch(channels, spikes)
};
for k = 1:size(models, 1)
  [name, cycle] = models{k, :};
  % A warm-up lets Octave and the allocator reach their working size first.
  for c = 1:200
    cycle();
  end
  before = resident_mb();
  for c = 1:cycles
    cycle();
  end
  after = resident_mb();
  fprintf('%-15s %d cycles: resident %.1f MB before, %.1f MB after (%+.1f MB)\n', name, cycles, before, after, ...
         after - before);
  if after - before > allowed_growth_mb
    error('test:memory', '%s: Octave grew by %.1f MB over %d cycles', name, after - before, cycles);
  end
end
end

function cycle_spikesum(channels, spikes)
  h = open_spikesum();
  mdx_config(h, 'NumChannels', channels, 'SynapseStrength', repmat([1 1e-4], 1, channels), 'Threshold', 0.5, ...
             'dead_time', 0);
  for run = 1:2
    mdx_begin(h, 100, 1e4);
    out = mdx_step(h, spikes);
    if ~isequal(out, [1e-3; -1])
      error('test:memory', 'the neuron gave %d values', numel(out));
    end
  end
  expect_error(@() mdx_step(h, -1), 'mdx:step:inputTooShort');
  mdx_finish(h);
  mdx_release(h);
end

% At 1000 samples per second a sample outlasts the refractory dead time: a
% rate of 1e9 spikes in each one. 1500 is one and a half Poisson spikes per
% sample on average.
function cycle_generator(open_model, rates)
  h = open_model('seed=1');
  for run = 1:2
    mdx_begin(h, numel(rates), 1000);
    out = mdx_step(h, rates);
    if numel(out) < 500
      error('test:memory', '%s gave %d values', func2str(open_model), numel(out));
    end
  end
  expect_error(@() mdx_step(h, rates(1:end - 1)), 'mdx:step:inputTooShort');
  mdx_finish(h);
  mdx_release(h);
end

function cycle_batch(channels, spikes)
  out = spikesum_batch(spikes, channels, repmat([1 1e-4], 1, channels), 1e-4, 0.01);
  if ~isequal(out, [1e-3; -1])
    error('test:memory', 'the batch command gave %d values', numel(out));
  end
end
