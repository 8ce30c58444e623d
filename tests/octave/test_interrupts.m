% Octave only: Ctrl-C is played by a child process that sends SIGINT to
% this Octave, and the plug-ins read Octave's own pending interrupt.
% A long step or batch run stops soon after SIGINT with the command's
% interrupted error; the module then needs mdx_begin before it steps again,
% and one SIGINT is one error: the script goes on after it is caught.
signal_after = 0.3;   % seconds from the child's start to its SIGINT
stopped_within = 5;   % seconds after which the call must have returned

% Each case's work, uninterrupted, takes about half a minute here, so a
% call that ran to its end fails the bound above on any machine.
fibres = open_poissgen('seed=1 fibres=200000 threads=2');
mdx_begin(fibres, 2000000, 1e5);
repetitions = open_refgen('seed=1');
mdx_config(repetitions, 'Repetition', 200000);
mdx_begin(repetitions, 100000, 1e5);
channels = 4000;
spikes_each = 1250;
times = sort(rand(spikes_each, channels));
trains = [times; -ones(1, channels)];
trains = trains(:)';
para = [0.001 * ones(1, channels); 0.01 * ones(1, channels)];
neuron = open_spikesum();
mdx_config(neuron, 'NumChannels', channels, 'SynapseStrength', para(:)');
mdx_begin(neuron, 100000, 1e5);

% What is interrupted, its handle (none for the batch run), the call, the
% error it must end with, and the input of a short frame after a new begin.
cases = {
  'a population of 200000 fibres', fibres,      @() mdx_step(fibres, ones(2000000, 1)), ...
    'mdx:step:interrupted', ones(10, 1)
  'a generator of 200000 trains',  repetitions, @() mdx_step(repetitions, ones(1, 100000)), ...
    'mdx:step:interrupted', ones(10, 1)
  'a neuron of 4000 channels',     neuron,      @() mdx_step(neuron, trains), ...
    'mdx:step:interrupted', -ones(1, channels)
  'spikesum_batch',                [],          @() spikesum_batch(trains, channels, para(:)', 1e-5, 1), ...
    'mdx:spikesum_batch:interrupted', []
};
for k = 1:size(cases, 1)
  [what, h, call, identifier, short_frame] = cases{k, :};
  system(sprintf('(sleep %g; kill -INT %d) &', signal_after, getpid()));
  started = tic;
  clear err;
  try
    call();
  catch err
  end
  taken = toc(started);
  if ~exist('err', 'var')
    error('test:notInterrupted', '%s: ran to its end (%.1f s)', what, taken);
  end
  expect_equal(err.identifier, identifier, what);
  if taken > stopped_within
    error('test:lateStop', '%s: stopped %.1f s after SIGINT', what, taken - signal_after);
  end
  if ~isempty(h)
    expect_error(call, 'mdx:step:notStarted');
    mdx_begin(h, 10, 1e5);
    mdx_step(h, short_frame);
  end
end

% The interrupt became the last error: nothing of it is left to stop this.
pause(signal_after);
for h = {fibres, repetitions, neuron}
  mdx_release(h{1});
end
