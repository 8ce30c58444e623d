% A generator's loader takes the word 'seed=<integer>' for a reproducible
% stream: any 64-bit integer, signed or unsigned, taken modulo 2^64. A seed
% word that holds no such integer is refused, never left to the clock; a
% text without any key=value word is ignored.
function test_seed_argument()
malformed = {'seed=1e3', 'seed=', 'seed=-', 'seed=0x10', 'seed=1.5', 'seed= 1', 'fibres=2 seed=x', ...
             'seed=18446744073709551616', 'seed=-9223372036854775809', ['seed=1' char(0)], ...
             ['seed=1' char(0) '2'], ['seed=' repmat('9', 1, 300)]};
same_streams = {
  'seed=9223372036854775808',  'seed=-9223372036854775808'
  'seed=18446744073709551615', 'seed=-1'
  'seed=+7',                   'seed=007'
  'seed=5',                    ' seed=5,'
};

for open_model = {@open_refgen, @open_poissgen}
  name = func2str(open_model{1});
  for k = 1:numel(malformed)
    expect_error(@() open_model{1}(malformed{k}), ['mdx:' name ':badSeed']);
  end
  for k = 1:size(same_streams, 1)
    first = run_generator(open_model{1}, same_streams{k, 1});
    expect_equal(run_generator(open_model{1}, same_streams{k, 1}), first, [name ' ' same_streams{k, 1} ' twice']);
    expect_equal(run_generator(open_model{1}, same_streams{k, 2}), first, [name ' ' same_streams{k, 2}]);
  end
  if isequal(run_generator(open_model{1}, 'seed=9223372036854775807'), run_generator(open_model{1}, 'seed=9223372036854775808'))
    error('test:seed', '%s: neighbouring seeds gave the same trains', name);
  end
  % Texts without a key=value word make a generator as before.
  for argument = {'abc', 'seed', 'seed:1', 'a = b', [char(0) 'seed']}
    mdx_release(open_model{1}(argument{1}));
  end
end

% The neuron draws no random numbers: a seed or fibre count is refused,
% naming the words it reads; a text without key words is ignored.
for argument = {'seed=1e3', 'seed=1', 'fibres=2', 'neurons=2 fibres=2'}
  expect_error(@() open_spikesum(argument{1}), 'mdx:open_spikesum:badArgument');
end
% A generator has no neurons.
expect_error(@() open_refgen('neurons=2'), 'mdx:open_refgen:badArgument');
expect_error(@() open_poissgen('fibres=2 neurons=2'), 'mdx:open_poissgen:badArgument');
mdx_release(open_spikesum('abc'));

% The message says what was wanted and what came.
message = '';
try
  open_poissgen('seed=1e3');
catch err
  message = err.message;
end
if isempty(strfind(message, 'seed=<integer from -9223372036854775808 to 18446744073709551615> expected')) ...
    || isempty(strfind(message, 'seed=1e3'))
  error('test:message', 'the refusal does not say what was wanted: %s', message);
end
end

function spikes = run_generator(open_model, argument)
  h = open_model(argument);
  mdx_begin(h, 1000, 1e4);
  spikes = [mdx_step(h, 2000 * ones(1, 1000)); mdx_step(h, 2000 * ones(1, 1000))];
  mdx_release(h);
end
