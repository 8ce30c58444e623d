% Every command asked for more outputs than it gives refuses before it does
% anything: no model is built, begun, stepped, configured, finished or
% released for a call that the host would fail afterwards.
function test_output_counts()
calls = 50000;
allowed_growth_mb = 5;

% Twins: whatever the refused calls would have done to `g` shows in its frames.
rate = 2000 * ones(1, 100);
g = open_refgen('seed=5');
twin = open_refgen('seed=5');
mdx_begin(twin, 100, 1e4);
neuron = open_spikesum();
mdx_config(neuron, 'SynapseStrength', [1 1e-4]);

refusals = {
  'mdx:open_spikesum:usage',  2, @open_spikesum,  {}
  'mdx:open_refgen:usage',    2, @open_refgen,    {'seed=1'}
  'mdx:open_poissgen:usage',  3, @open_poissgen,  {}
  'mdx:config:usage',         1, @mdx_config,     {g, 'Repetition', 3}
  'mdx:begin:usage',          1, @mdx_begin,      {neuron, 100, 1e4}
  'mdx:begin:usage',          1, @mdx_begin,      {g, 100, 1e4}
  'mdx:step:usage',           2, @mdx_step,       {g, rate}
  'mdx:finish:usage',         1, @mdx_finish,     {g}
  'mdx:release:usage',        1, @mdx_release,    {g}
  'mdx:spikesum_batch:usage', 2, @spikesum_batch, {[0.001 -1], 1, [1 1e-4], 1e-4, 0.01}
};
for k = 1:size(refusals, 1)
  [identifier, outputs, command, inputs] = refusals{k, :};
  expect_error(@() call_asking(outputs, command, inputs{:}), identifier);
end
expect_error(@() mdx_step(neuron, [0 -1]), 'mdx:step:notStarted');
mdx_begin(g, 100, 1e4);
expect_error(@() call_asking(1, @mdx_begin, g, 50, 1e4), 'mdx:begin:usage');
expect_error(@() call_asking(2, @mdx_step, g, rate), 'mdx:step:usage');
for frame = 1:2
  expect_equal(mdx_step(g, rate), mdx_step(twin, rate), sprintf('frame %d after refused calls', frame));
end
mdx_begin(neuron, 100, 1e4);
expect_error(@() call_asking(1, @mdx_finish, neuron), 'mdx:finish:usage');
expect_equal(mdx_step(neuron, [0 -1]), [0; -1], 'the neuron after a refused finish');
for h = [g, twin, neuron]
  mdx_release(h);
end

% A refused loader builds nothing: each leaked model would cost hundreds of
% bytes, tens of megabytes over these calls.
loaders = {@open_spikesum, @open_refgen, @open_poissgen};
for k = 1:numel(loaders)
  refused_loader = @() call_asking(2, loaders{k});
  for c = 1:200
    try, refused_loader(); catch, end
  end
  before = resident_mb();
  for c = 1:calls
    try, refused_loader(); catch, end
  end
  growth = resident_mb() - before;
  fprintf('%-13s asked for two outputs %d times: resident %+.1f MB\n', func2str(loaders{k}), calls, growth);
  if growth > allowed_growth_mb
    error('test:memory', '%s asked for two outputs: Octave grew by %.1f MB over %d calls', ...
          func2str(loaders{k}), growth, calls);
  end
end
end

function call_asking(outputs, command, varargin)
  results = cell(1, outputs);
  [results{:}] = command(varargin{:});
end

