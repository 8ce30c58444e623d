% A generator's loader takes the word 'seed=<integer>' for a reproducible
% stream: any 64-bit integer, signed or unsigned, taken modulo 2^64. A seed
% word that holds no such integer is refused, never left to the clock.
% Blanks may stand around '=', and tabs and newlines separate words as
% spaces do; a text without any '=' is ignored, and a key the model does not
% read is refused, naming the keys it reads.
function test_seed_argument()
malformed = {'seed=1e3', 'seed=', 'seed=-', 'seed=0x10', 'seed=1.5', 'seed =', 'seed = x', 'fibres=2 seed=x', ...
             'seed=18446744073709551616', 'seed=-9223372036854775809', ['seed=1' char(0)], ...
             ['seed=1' char(0) '2'], ['seed=' repmat('9', 1, 300)]};
same_streams = {
  'seed=9223372036854775808',  'seed=-9223372036854775808'
  'seed=18446744073709551615', 'seed=-1'
  'seed=+7',                   'seed=007'
  'seed=5',                    ' seed=5,'
  'seed=5',                    'seed = 5'
  'seed=5',                    'seed =5'
  'seed=5',                    sprintf('\tseed\n=\t5\n')
  'seed=5 fibres=1',           sprintf('seed=5\tfibres = 1')
};
refused = {
  @open_poissgen, 'a = b',              'mdx:open_poissgen:badArgument'
  @open_poissgen, 'seed=5 neurons=4',   'mdx:open_poissgen:badArgument'
  @open_refgen,   'fibres = 2 seed 5',  'mdx:open_refgen:badArgument'
  @open_spikesum, 'fibres=4 threads=2', 'mdx:open_spikesum:badArgument'
  @open_spikesum, 'neurons=4 seed=2',   'mdx:open_spikesum:badArgument'
  @open_spikesum, 'seed=1e3',           'mdx:open_spikesum:badArgument'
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
  % Texts without any '=' make an unseeded generator.
  for argument = {'abc', 'seed', 'seed:1', [char(0) 'seed']}
    mdx_release(open_model{1}(argument{1}));
  end
  % Blanks around '=' in fibres= and threads= as in seed=.
  h = open_model{1}(sprintf('fibres = 3\nthreads =2'));
  mdx_begin(h, 100, 1e4);
  expect_equal(sum(mdx_step(h, zeros(1, 100)) < 0), 3, [name ' fibres = 3: one train per fibre']);
  mdx_release(h);
end

for k = 1:size(refused, 1)
  expect_error(@() refused{k, 1}(refused{k, 2}), refused{k, 3});
end
mdx_release(open_spikesum('no words here'));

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
% It names the keys read and quotes the whole refused word, a NUL in it too.
names_keys = {
  @open_poissgen, 'colour=red',      'the keys seed, fibres and threads, each at most once expected, got ''colour=red'''
  @open_spikesum, 'seed=4',          'the keys neurons and threads, each at most once expected, got ''seed=4'''
  @open_refgen,   'seed=1;fibres=3', 'expected, got ''seed=1;fibres=3'''
  @open_refgen,   ['seed=1' 0 'f=2'], 'expected, got ''seed=1\0f=2'''
};
for k = 1:size(names_keys, 1)
  message = '';
  try
    names_keys{k, 1}(names_keys{k, 2});
  catch err
    message = err.message;
  end
  if isempty(strfind(message, names_keys{k, 3}))
    error('test:message', 'the refusal of %s says not "%s": %s', names_keys{k, 2}, names_keys{k, 3}, message);
  end
end
end

function spikes = run_generator(open_model, argument)
  h = open_model(argument);
  mdx_begin(h, 1000, 1e4);
  spikes = [mdx_step(h, 2000 * ones(1, 1000)); mdx_step(h, 2000 * ones(1, 1000))];
  mdx_release(h);
end
