% What the host commands refuse, and what they still do after a refusal.
function test_host_commands()
neuron = open_spikesum();
other = open_spikesum();
mdx_config(other, 'Threshold', 1, 'SynapseStrength', [1 1e-4]);
mdx_begin(other, 100, 1e4);
after = @() expect_equal(mdx_step(other, [0 -1]), [0; -1], 'another handle after a refusal');

% frame_size: 0.1 is added and the sum truncated toward zero.
writer = open_recorder('writer');
for sizes = {255.95, 256; 255.85, 255; 0.95, 1; -0.05, 0; -1, 0; int32(7), 7}'
  mdx_begin(writer, sizes{1}, 1000);
  out = mdx_step(writer, zeros(1, 300));
  expect_equal(nnz(out), sizes{2}, sprintf('frame_size %g', double(sizes{1})));
end
mdx_release(writer);

% A frame size above 0 that rounds to no sample is kept, with a warning: a
% duration in seconds given where the samples go.
generator = open_refgen('seed=1');
expect_warning(@() mdx_begin(generator, 0.01, 1e5), 'mdx:begin:emptyFrame', ...
               'frame_size 0.01 gives frames of 0 samples (it counts samples per frame, not seconds)');
expect_equal(mdx_step(generator, []), -1, 'the frame of 0 samples is kept');
for silent = {0, -0.05, 0.9, 1}
  expect_warning(@() mdx_begin(generator, silent{1}, 1e5), '', '');
end
mdx_release(generator);

begin_refusals = {
  NaN, 1000; Inf, 1000; -1.5, 1000; 3e9, 1000; 'x', 1000; [1 2], 1000; 1 + 1i, 1000; {}, 1000
  10, 0; 10, -1; 10, NaN; 10, Inf; 10, 'x'; 10, []; 10, true
  % A period 1/sample_rate that overflows; a frame duration that does; a
  % rate at which a generator's threshold could overflow.
  10, 4e-309; 0, 4e-309; 10, 5e-324; 100, 1e-307; 10, 1e307; 10, realmax
};
for k = 1:size(begin_refusals, 1)
  expect_error(@() mdx_begin(neuron, begin_refusals{k, :}), 'mdx:begin:badArgument');
  after();
end

% The range of the sample rate is the same for every model.
for kind = {@open_refgen, @open_poissgen}
  generator = kind{1}('seed=1');
  for rate = {4e-309, 1e307, realmax}
    expect_error(@() mdx_begin(generator, 10, rate{1}), 'mdx:begin:badArgument');
  end
  mdx_begin(generator, 10, 7e306);
  mdx_begin(generator, 1, 1 / 1.7e308);
  mdx_release(generator);
end
mdx_begin(neuron, 0, 7e306);
mdx_finish(neuron);

% A begin after which the module reports no run is an error of mdx_begin.
unstartable = open_recorder('unstartable');
expect_error(@() mdx_begin(unstartable, 10, 1000), 'mdx:begin:notStarted');
mdx_release(unstartable);

% A verdict no command knows is an error of its own, never taken for another.
odd = open_recorder('unknown_verdict');
mdx_begin(odd, 10, 1000);
expect_error(@() mdx_step(odd, zeros(1, 10)), 'mdx:step:badOutput');
mdx_release(odd);

% Handles that are not live are refused before anything is read through them.
released = open_spikesum();
mdx_release(released);
bad_handles = {
  'mdx:step:badHandle',   1
  'mdx:step:badHandle',   'h'
  'mdx:step:badHandle',   uint32(1)
  'mdx:step:badHandle',   [neuron neuron]
  'mdx:step:badHandle',   {neuron}
  'mdx:step:deadHandle',  uint64(0)
  'mdx:step:deadHandle',  uint64(1)
  'mdx:step:deadHandle',  neuron + 8
  'mdx:step:deadHandle',  released
};
for k = 1:size(bad_handles, 1)
  expect_error(@() mdx_step(bad_handles{k, 2}, [-1]), bad_handles{k, 1});
end
expect_error(@() mdx_release(released), 'mdx:release:deadHandle');
% The memory of a released model comes back at once for the next one; its
% handle must not: the released handle stays dead.
for round = 1:20
  stale = open_spikesum();
  mdx_release(stale);
  fresh = open_spikesum();
  expect_error(@() mdx_finish(stale), 'mdx:finish:deadHandle');
  mdx_release(fresh);
end
expect_error(@() mdx_config(released, 'Threshold', 1), 'mdx:config:deadHandle');
expect_error(@() mdx_finish(uint64(12345)), 'mdx:finish:deadHandle');
after();

% The step refuses input that the neuron's step would read past or cannot use.
expect_error(@() mdx_step(neuron, [-1]), 'mdx:step:notStarted');
mdx_config(neuron, 'NumChannels', 3, 'SynapseStrength', [1 1e-4 1 1e-4 1 1e-4], 'Threshold', 1);
mdx_begin(neuron, 100, 1e4);
try
  mdx_step(neuron, [1e-3 -1 -1]);
  error('test:noError', 'two trains accepted for three channels');
catch err
  expect_equal(err.identifier, 'mdx:step:inputTooShort', 'too few trains');
  if isempty(strfind(err.message, '3 trains')) || isempty(strfind(err.message, 'got 2'))
    error('test:message', 'the message should give both counts: %s', err.message);
  end
end
% Counts of one are singular.
lone = open_spikesum();
mdx_config(lone, 'SynapseStrength', [1 1e-4]);
mdx_begin(lone, 100, 1e4);
expect_message(@() mdx_step(lone, 1e-3), 'mdx:step:inputTooShort', '(1 train ended by a negative value expected, got 0)');
mdx_release(lone);
lone = open_poissgen();
mdx_begin(lone, 1, 1e4);
expect_message(@() mdx_step(lone, []), 'mdx:step:inputTooShort', '(1 value for a frame expected, got 0)');
mdx_release(lone);
expect_message(@() spikesum_batch(1e-3, 1, [1 1e-4], 1e-4, 0.01), 'mdx:spikesum_batch:inputTooShort', ...
               '(1 train ended by -1 expected, got 0)');
expect_message(@() spikesum_batch([1e-3 -1], 2, ones(2), 1e-4, 0.01), 'mdx:spikesum_batch:inputTooShort', ...
               '(2 trains each ended by -1 expected, got 1)');
expect_error(@() mdx_step(neuron, [NaN -1 -1 -1]), 'mdx:step:badArgument');
expect_error(@() mdx_step(neuron, [-1 Inf -1 -1]), 'mdx:step:badArgument');
expect_equal(mdx_step(neuron, [1e-3 -1 -1 2e-3 -5]), [1e-3; 2e-3; -1], 'any negative value ends a train');
try
  mdx_step(neuron, [1e-3 -1 5e-3 2e-3 -1 -1]);
  error('test:noError', 'a train going back was accepted');
catch err
  expect_equal(err.identifier, 'mdx:step:notOrdered', 'a train going back');
  if isempty(strfind(err.message, 'element 4')) || isempty(strfind(err.message, 'train 2'))
    error('test:message', 'the message should name the element and the train: %s', err.message);
  end
end
expect_equal(mdx_step(neuron, [-1 3e-3 3e-3 -1 -1]), [3e-3; -1], 'equal times are in order');
mdx_config(neuron, 'NumChannels', 2);
expect_error(@() mdx_step(neuron, [-1 -1]), 'mdx:step:restartNeeded');
mdx_finish(neuron);
expect_error(@() mdx_step(neuron, [-1 -1]), 'mdx:step:notStarted');
mdx_begin(neuron, 100, 1e4);
expect_error(@() mdx_step(neuron, [-1 -1]), 'mdx:step:notConfigured');
mdx_finish(neuron);
after();

% mdx_config: pairs left to right, warnings for what the module refuses.
mdx_begin(neuron, 100, 1e4);
warning('off', 'mdx:config:unknownProperty');
warning('off', 'mdx:config:valueRefused');
mdx_config(neuron, 'NumChannels', 1, 'SynapseStrength', [1 1e-4], 'Threshold', 2, 'dead_time');
mdx_begin(neuron, 100, 1e4);
expect_equal(mdx_step(neuron, [0 -1]), -1, 'Threshold 2 applied, the trailing name ignored');
not_supported = 'This module doesn''t support this Property.';
properties_listed = 'the properties are NumChannels, SynapseStrength, Threshold, dead_time, HelpInfo';
expect_warning(@() mdx_config(neuron, 'Bogus', 1, 'Threshold', 1), 'mdx:config:unknownProperty', ...
               [not_supported ' (no property ''Bogus''; ' properties_listed ')']);
expect_equal(mdx_step(neuron, [1e-3 -1]), [1e-3; -1], 'Threshold set after an unknown name');
for slips = {'threshold', 'Threshold'; 'Treshold', 'Threshold'; 'deadtime', 'dead_time'; 'NumChannel', 'NumChannels'}'
  expect_warning(@() mdx_config(neuron, slips{1}, 5), 'mdx:config:unknownProperty', ...
                 [not_supported ' (no property ''' slips{1} '''; did you mean ''' slips{2} '''?)']);
end
expect_warning(@() mdx_config(neuron, ['Threshold' char(0) 'xyz'], 5), 'mdx:config:unknownProperty', ...
               [not_supported ' (a name holding a NUL character names no property)']);
expect_equal(mdx_step(neuron, [1.5e-3 -1]), [1.5e-3; -1], 'a name holding a NUL set nothing');
channels_refused = @(given) [not_supported ' (NumChannels ' given ' refused: ' ...
  'a whole number from 1 to 2147483647 expected; NumChannels stays 1)'];
expect_warning(@() mdx_config(neuron, 'NumChannels', 0), 'mdx:config:valueRefused', channels_refused('0'));
expect_warning(@() mdx_config(neuron, 'NumChannels', 2^31), 'mdx:config:valueRefused', channels_refused('2147483648'));
expect_warning(@() mdx_config(neuron, 'NumChannels', -0.25), 'mdx:config:valueRefused', channels_refused('-0.25'));
expect_warning(@() mdx_config(neuron, 'SynapseStrength', [1 -1e-4]), 'mdx:config:valueRefused', ...
               [not_supported ' (SynapseStrength of 2 values refused: 2 x NumChannels values, per channel ' ...
                'a magnitude, then a time constant above 0 (Inf: no decay) expected; SynapseStrength stays as it was)']);
expect_error(@() mdx_config(neuron, 5, 2), 'mdx:config:badName');
try
  mdx_config(neuron, 5, 2);
catch err
  expect_equal(regexprep(err.message, '^mdx_config: ', ''), 'PropertyName must be a string.', 'badName text');
end
expect_error(@() mdx_config(neuron, 'Threshold', 50, 7, 1), 'mdx:config:badName');
expect_equal(mdx_step(neuron, [2e-3 -1]), -1, 'Threshold 50 stayed applied after the error');
mdx_config(neuron, 'Threshold', 1);
expect_error(@() mdx_config(neuron, 'SynapseStrength', 1), 'mdx:config:badArgument');
expect_error(@() mdx_config(neuron, 'Threshold', int32(1)), 'mdx:config:badArgument');
expect_error(@() mdx_config(neuron, 'Threshold', 'x'), 'mdx:config:badArgument');
expect_error(@() mdx_config(neuron, 'Threshold', []), 'mdx:config:badArgument');
expect_error(@() mdx_config(neuron, repmat('a', 1, 1000), 1), 'mdx:config:nameTooLong');
expect_warning(@() mdx_config(neuron, repmat('a', 1, 999), 1), 'mdx:config:unknownProperty', ...
               [not_supported ' (no property ''' repmat('a', 1, 40) '...''; ' properties_listed ')']);
% HelpInfo writes through the value it is given: the caller's array stays as it was.
value = [1 2];
mdx_config(neuron, 'HelpInfo', value);
expect_equal(value, [1 2], 'HelpInfo left the argument alone');
expect_equal(mdx_step(neuron, [3e-3 -1]), [3e-3; -1], 'still stepping after all that');
after();

% A count beyond 32 bits binds as any other: a shorter value never reaches the module.
wide = open_recorder('wide');
open_recorder('log');
expect_error(@() mdx_config(wide, 'Table', [1 2 3]), 'mdx:config:badArgument');
calls = open_recorder('log');
expect_equal(calls(:, [1 3]), [5 3; 5 102], 'the count and whether one value may stand for all asked, no value set');
% A module that serves no description codes earns the sentence alone.
expect_warning(@() mdx_config(wide, 'Bogus', 1), 'mdx:config:unknownProperty', not_supported);
mdx_release(wide);

% A time constant of Inf is a channel that never decays.
integrator = open_spikesum();
mdx_config(integrator, 'SynapseStrength', [0.5 Inf], 'Threshold', 1, 'dead_time', 0);
mdx_begin(integrator, 100, 1e4);
expect_equal(mdx_step(integrator, [1e-3 -1]), -1, 'half the threshold');
expect_equal(mdx_step(integrator, [9e-3 -1]), [9e-3; -1], 'the other half, a frame later');
mdx_release(integrator);

% A module without properties: one warning, whatever the arguments.
poisson = open_poissgen();
expect_warning(@() mdx_config(poisson, 5, 2), 'mdx:config:noProperties', 'This module doesn''t support Properties');
expect_warning(@() mdx_config(poisson, 'Repetition', 2), 'mdx:config:noProperties', ...
               'This module doesn''t support Properties');
mdx_begin(poisson, 10, 1000);
expect_error(@() mdx_step(poisson, zeros(1, 9)), 'mdx:step:inputTooShort');
expect_error(@() mdx_step(poisson, [zeros(1, 9) NaN]), 'mdx:step:badArgument');
expect_equal(mdx_step(poisson, zeros(1, 10)), -1, 'zero rates give no spike');
mdx_release(poisson);

mdx_release(neuron);
mdx_release(other);
end

% Fails unless `call` raises `identifier` with `text` in its message.
function expect_message(call, identifier, text)
  try
    call();
    error('test:noError', 'expected error %s "%s", but the call succeeded', identifier, text);
  catch err
    expect_equal(err.identifier, identifier, text);
    if isempty(strfind(err.message, text))
      error('test:message', 'expected "%s" in the message: %s', text, err.message);
    end
  end
end
