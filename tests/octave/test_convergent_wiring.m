% convergent_wiring: each neuron's fibres distinct and within range, the
% same wiring for the same seed, a block shared by every neuron, the train
% of each fibre picked out of its Repetition trains; refusals named.
function test_convergent_wiring()
for c = {[5 8 60], [3 10 10], [4 9 12], [1 1 1]}
  [neurons, per_neuron, fibres] = deal(c{1}(1), c{1}(2), c{1}(3));
  inputs = convergent_wiring(neurons, per_neuron, fibres, 11);
  expect_equal(size(inputs), [1 neurons * per_neuron], 'one train per channel');
  chosen = reshape(inputs, per_neuron, neurons);
  for m = 1:neurons
    expect_equal(numel(unique(chosen(:, m))), per_neuron, sprintf('distinct fibres of neuron %d', m));
  end
  if any(inputs < 1 | inputs > fibres)
    error('test:wiring', 'a fibre outside 1..%d', fibres);
  end
  expect_equal(convergent_wiring(neurons, per_neuron, fibres, 11), inputs, 'the same seed, the same wiring');
end
if isequal(convergent_wiring(20, 8, 60, 1), convergent_wiring(20, 8, 60, 2))
  error('test:wiring', 'two seeds gave the same wiring');
end
% Drawing leaves the host's own random stream alone.
rand('seed', 3);
before = rand();
rand('seed', 3);
convergent_wiring(4, 3, 9, 5);
expect_equal(rand(), before, 'the host''s stream untouched');

expect_equal(convergent_wiring(2, [3 5]), [3 5 3 5], 'a block for every neuron');
expect_equal(convergent_wiring(2, [3 5], 'Repetition', 4, 'Train', 2), [10 18 10 18], 'train 2 of 4 per fibre');
expect_equal(convergent_wiring(1, [2 1], 'Repetition', 3), [4 1], 'the first train by default');
by_fibre = convergent_wiring(6, 4, 30, 9);
expect_equal(convergent_wiring(6, 4, 30, 9, 'Repetition', 2, 'Train', 2), 2 * by_fibre, 'train 2 of 2');

refusals = {
  @() convergent_wiring(3),                          'mdx:convergent_wiring:usage'
  @() convergent_wiring(3, 4, 10),                   'mdx:convergent_wiring:usage'
  @() convergent_wiring(3, 4, 10, 1, 'Repetition'),  'mdx:convergent_wiring:usage'
  @() convergent_wiring(0, 4, 10, 1),                'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(2.5, 4, 10, 1),              'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, 11, 10, 1),               'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, 0, 10, 1),                'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, 4, 10, -1),               'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, 4, 10, NaN),              'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, 4, 10, '1'),              'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, [1 0]),                   'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, [1 2.5]),                 'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, [1 2; 3 4]),              'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, [1 2], 'Train', 2),       'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, [1 2], 'Colour', 2),      'mdx:convergent_wiring:badArgument'
  @() convergent_wiring(3, [1 2], 'Repetition', 0),  'mdx:convergent_wiring:badArgument'
};
for k = 1:size(refusals, 1)
  expect_error(refusals{k, 1}, refusals{k, 2});
end
end
