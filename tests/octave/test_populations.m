% Generators of many fibres per handle: fibre k of 'seed=s fibres=K' gives,
% frame by frame, what a single generator opened with seed s+k-1 gives, with
% rates shared by all fibres or one column per fibre, and the same for every
% thread count.
function test_populations()
rate = 200 + 150 * sin(2 * pi * 100 * (0:999) / 1e5);

for open_model = {@open_refgen, @open_poissgen}
  name = func2str(open_model{1});
  is_refgen = strcmp(name, 'open_refgen');
  for count = [3 17]
    spont = [];
    if is_refgen
      spont = mod(0:count - 1, 3) * 30;
    end
    per_fibre = repmat(rate(:), [1 count 2]) .* (1 + 0.5 * rand(1000, count, 2));
    h = open_population(open_model{1}, count, spont);
    expect_equal(population_fibres(h, per_fibre, 2, count), ...
                 single_fibres(open_model{1}, 11, count, per_fibre, 2, spont), ...
                 sprintf('%s, %d fibres, a column each', name, count));
    mdx_release(h);
    shared = reshape([rate; 2 * rate], 1, 1000, 2);
    h = open_population(open_model{1}, count, spont);
    expect_equal(population_fibres(h, shared, 2, count), ...
                 single_fibres(open_model{1}, 11, count, permute(shared, [2 1 3]), 2, spont), ...
                 sprintf('%s, %d fibres, shared', name, count));
    mdx_release(h);
  end

  % A row and a column of shared rates are the same input.
  by_row = open_model{1}('seed=4 fibres=5');
  by_column = open_model{1}('seed=4 fibres=5');
  mdx_begin(by_row, 1000, 1e5);
  mdx_begin(by_column, 1000, 1e5);
  expect_equal(mdx_step(by_row, rate), mdx_step(by_column, rate(:)), [name ' row and column']);

  % Every thread count gives the same bits.
  many = 2 * repmat(rate(:), 1, 40);
  lists = {};
  for threads = 1:4
    h = open_model{1}(sprintf('seed=3 fibres=40 threads=%d', threads));
    mdx_begin(h, 1000, 1e5);
    lists{threads} = [mdx_step(h, many); mdx_step(h, rate)];
    mdx_release(h);
  end
  for threads = 2:4
    expect_equal(lists{threads}, lists{1}, sprintf('%s with %d threads', name, threads));
  end

  % One fibre is a single generator.
  expect_equal(run_one(open_model{1}, 'seed=9 fibres=1 threads=3', rate), run_one(open_model{1}, 'seed=9', rate), ...
               [name ' fibres=1']);

  % Refusals, each with its identifier.
  h = open_model{1}('fibres=4');
  mdx_begin(h, 1000, 1e5);
  refusals = {
    @() open_model{1}('fibres=0'),                    ['mdx:' name ':badArgument']
    @() open_model{1}('fibres=2.5'),                  ['mdx:' name ':badArgument']
    @() open_model{1}('fibres=1000001'),              ['mdx:' name ':badArgument']
    @() open_model{1}('threads=0 fibres=4'),          ['mdx:' name ':badArgument']
    @() open_model{1}('fibres=4 fibres=4'),           ['mdx:' name ':badArgument']
    @() open_model{1}('fibres=4 colour=red'),         ['mdx:' name ':badArgument']
    @() open_model{1}('fibres=4 seed=1e3'),           ['mdx:' name ':badSeed']
    @() mdx_step(h, repmat(rate(:), 1, 3)),           'mdx:step:badShape'
    @() mdx_step(h, repmat(rate(:), 1, 5)),           'mdx:step:badShape'
    @() mdx_step(h, ones(999, 4)),                    'mdx:step:inputTooShort'
    @() mdx_step(h, ones(999, 3)),                    'mdx:step:badShape'
    @() mdx_step(h, rate(1:999)),                     'mdx:step:inputTooShort'
    @() mdx_step(h, [repmat(rate(:), 1, 3) [rate(1:999)'; NaN]]), 'mdx:step:badArgument'
  };
  if ~is_refgen
    % Each fibre alone would stay within the output guard; the four do not.
    refusals(end + 1, :) = {@() mdx_step(h, 5e9 * ones(1000, 4)), 'mdx:step:outputTooLarge'};
  end
  for k = 1:size(refusals, 1)
    expect_error(refusals{k, 1}, refusals{k, 2});
  end
  mdx_release(h);
end

% spont takes one value for all fibres or one each; Repetition one for all.
g = open_refgen('fibres=4');
mdx_config(g, 'spont', 0);
mdx_config(g, 'spont', [0 10 20 30], 'Repetition', 3);
expect_error(@() mdx_config(g, 'spont', [1 2]), 'mdx:config:badArgument');
mdx_begin(g, 1000, 1e5);
expect_equal(sum(mdx_step(g, rate) == -1), 12, 'three trains for each of four fibres');
expect_equal(numel(split_trains(mdx_step(g, rate))), 12, 'split_trains sees every train');
mdx_release(g);
% A population begins only when every fibre can: a fibre whose spont is a
% negative value so close to 0 that its spike age is -Inf starts no run, and
% the population starts none either, naming that fibre; fibre 17 of 20 is
% the first of a lane block.
unstartable = {2, 2; 20, 17};
for k = 1:size(unstartable, 1)
  [count, fibre] = unstartable{k, :};
  p = open_refgen(sprintf('seed=7 fibres=%d', count));
  spont = 50 * ones(1, count);
  spont(fibre) = -1e-305;
  mdx_config(p, 'spont', spont);
  message = '';
  try
    mdx_begin(p, 100, 1e5);
  catch err
    expect_equal(err.identifier, 'mdx:begin:notStarted', sprintf('begin with fibre %d unstartable', fibre));
    message = err.message;
  end
  if isempty(strfind(message, sprintf('fibre %d ', fibre)))
    error('test:message', 'the refusal does not name fibre %d: %s', fibre, message);
  end
  expect_error(@() mdx_step(p, 1000 * ones(100, 1)), 'mdx:step:notStarted');
  mdx_release(p);
end

% The output guard scales the rates by the sample period before it sums
% them: rates near the largest double at a sample rate near the limit give
% a few spikes, not a sum that overflows.
for open_model = {@open_poissgen, @open_refgen}
  g = open_model{1}('seed=1');
  mdx_begin(g, 20, 7e306);
  mdx_step(g, 1e307 * ones(20, 1));
  mdx_release(g);
end

% More values than a property uses are taken up to its count, with a
% warning naming both counts; the fibres then run as with the first K alone.
extra = {
  'fibres=5', 'spont',      [0 1 2 3 4 5],                   5
  'fibres=5', 'spont',      [0 1 2 3 4 5 6 7 8 9],           5
  'fibres=5', 'spont',      reshape(magic(5), 5, 5),         5
  '',         'Repetition', [2 3],               1
};
for k = 1:size(extra, 1)
  [words, name, values, used] = extra{k, :};
  g = open_refgen(['seed=5 ' words]);
  expect_warning(@() mdx_config(g, name, values), 'mdx:config:extraValues', ...
                 sprintf('''%s'' uses %d values: %d given, the first %d taken', name, used, numel(values), used));
  twin = open_refgen(['seed=5 ' words]);
  mdx_config(twin, name, values(1:used));
  mdx_begin(g, 1000, 1e5);
  mdx_begin(twin, 1000, 1e5);
  expect_equal(mdx_step(g, rate), mdx_step(twin, rate), sprintf('%s of %d values', name, numel(values)));
  mdx_release(g);
  mdx_release(twin);
end

% A frame whose output could not be held says what would lower it: fibres
% for a population, repetitions where there are more than one.
too_large = {
  'open_poissgen', 'fibres=4', 1,  5e9,  'use shorter frames, lower rates or fewer fibres)'
  'open_poissgen', '',         1,  5e11, 'use shorter frames or lower rates)'
  'open_refgen',   'fibres=4', 40000, 1e9, 'use shorter frames, lower rates, fewer repetitions or fewer fibres)'
  'open_refgen',   '',         200000, 1e9, 'use shorter frames, lower rates or fewer repetitions)'
};
for k = 1:size(too_large, 1)
  [loader, words, repetition, level, remedy] = too_large{k, :};
  g = feval(loader, words);
  if repetition > 1
    mdx_config(g, 'Repetition', repetition);
  end
  mdx_begin(g, 1000, 1e5);
  message = '';
  try
    mdx_step(g, level * ones(1000, 1));
  catch err
    expect_equal(err.identifier, 'mdx:step:outputTooLarge', [loader ' ' words]);
    message = err.message;
  end
  if numel(message) < numel(remedy) || ~strcmp(message(end - numel(remedy) + 1:end), remedy)
    error('test:message', '%s %s: the refusal does not name what applies: %s', loader, words, message);
  end
  mdx_release(g);
end

% A property of the shot-noise neuron keeps its full count.
neuron = open_spikesum();
mdx_config(neuron, 'NumChannels', 2);
expect_error(@() mdx_config(neuron, 'SynapseStrength', 1), 'mdx:config:badArgument');
mdx_release(neuron);

% Workers end with their handles, and with the plug-in: a child process
% unloads the plug-in while a threaded handle is live and must end at once.
for k = 1:20
  mdx_release(open_poissgen('fibres=64 threads=4'));
end
[status, output] = run_in_child(['h = open_refgen(''fibres=64 threads=4''); mdx_begin(h, 1000, 1e5); ' ...
                                  'mdx_step(h, 100 * ones(1000, 1)); clear functions; ' ...
                                  'expect_error(@() mdx_step(h, ones(1000, 1)), ''mdx:step:deadHandle''); disp(''ended'')']);
if status ~= 0 || isempty(strfind(output, 'ended'))
  error('test:child', 'the child with a threaded handle did not end cleanly (status %d):\n%s', status, output);
end
end

% Each fibre as a single handle of its own seed, Repetition and spont.
function list = single_fibres(open_model, first_seed, count, rates, frames, spont)
  list = [];
  for k = 1:count
    h = open_model(sprintf('seed=%d', first_seed + k - 1));
    if ~isempty(spont)
      mdx_config(h, 'spont', spont(k), 'Repetition', 2);
    end
    mdx_begin(h, 1000, 1e5);
    for frame = 1:frames
      list = [list; mdx_step(h, rates(:, min(k, size(rates, 2)), frame))];
    end
    mdx_release(h);
  end
end

% The frames of a population of `count` fibres, regrouped fibre by fibre.
function list = population_fibres(h, rates, frames, count)
  steps = cell(1, frames);
  for frame = 1:frames
    steps{frame} = split_trains(mdx_step(h, rates(:, :, frame)));
  end
  list = [];
  per_frame = numel(steps{1}) / count;
  for k = 1:count
    for frame = 1:frames
      for t = (k - 1) * per_frame + (1:per_frame)
        list = [list; steps{frame}{t}(:); -1];
      end
    end
  end
end

% A population of the model, seeded 11, with its spont classes.
function h = open_population(open_model, count, spont)
  h = open_model(sprintf('seed=11,fibres=%d', count));
  if ~isempty(spont)
    mdx_config(h, 'spont', spont, 'Repetition', 2);
  end
  mdx_begin(h, 1000, 1e5);
end

% Two frames of a generator opened with `argument`.
function list = run_one(open_model, argument, rate)
  h = open_model(argument);
  mdx_begin(h, 1000, 1e5);
  list = [mdx_step(h, rate); mdx_step(h, 2 * rate)];
  mdx_release(h);
end
