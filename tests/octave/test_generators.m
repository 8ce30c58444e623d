% The two generators through the commands, as a user's script drives them.
function test_generators()
rate = 200 + 150 * sin(2 * pi * 100 * (0:9999) / 1e5);

% The same seed gives the same trains; unseeded generators made in the same
% second give different ones.
for open_model = {@open_refgen, @open_poissgen}
  first = run_generator(open_model{1}, 'seed=1', rate);
  expect_equal(run_generator(open_model{1}, 'seed=1', rate), first, [func2str(open_model{1}) ' seed=1 twice']);
  if isequal(run_generator(open_model{1}, 'seed=2', rate), first)
    error('test:seed', '%s: seeds 1 and 2 gave the same trains', func2str(open_model{1}));
  end
  if isequal(run_generator(open_model{1}, '', rate), run_generator(open_model{1}, 'anything', rate))
    error('test:seed', '%s: two unseeded generators drew the same stream', func2str(open_model{1}));
  end
end

% A step before mdx_begin is a mistake, never a frame of empty trains.
for open_model = {@open_refgen, @open_poissgen}
  h = open_model{1}('seed=1');
  expect_error(@() mdx_step(h, zeros(1, 10)), 'mdx:step:notStarted');
  expect_error(@() mdx_step(h, []), 'mdx:step:notStarted');
  mdx_release(h);
end

% Refractory generator: Repetition trains per frame, none inside the dead time.
g = open_refgen('seed=3');
mdx_config(g, 'Repetition', 4.5);           % rounds to 5
mdx_begin(g, numel(rate), 1e5);
out = mdx_step(g, rate);
ends = find(out == -1);
expect_equal(numel(ends), 5, 'five trains');
starts = [1; ends(1:end-1) + 1];
for k = 1:numel(ends)
  train = out(starts(k):ends(k) - 1);
  if any(diff(train) <= 7.5e-4) || any(train < 0) || any(train >= 0.1)
    error('test:refractory', 'train %d breaks the dead time or leaves the frame', k);
  end
end
mdx_config(g, 'Repetition', 0);
expect_equal(mdx_step(g, rate), zeros(0, 1), 'Repetition 0: nothing');
mdx_config(g, 'Repetition', 3);
expect_equal(mdx_step(g, zeros(1, numel(rate))), [-1; -1; -1], 'zero rates: three empty trains');
warning('off', 'mdx:config:unknownProperty');
expect_warning(@() mdx_config(g, 'Spont', 1), 'mdx:config:unknownProperty', ...
               'This module doesn''t support this Property. (no property ''Spont''; did you mean ''spont''?)');
repetition_refused = @(given) sprintf(['This module doesn''t support this Property. (Repetition %s refused: ' ...
  'a number of trains that rounds to a whole number from -2147483648 to 2147483647 expected; Repetition stays 3)'], given);
expect_warning(@() mdx_config(g, 'Repetition', 1e10), 'mdx:config:valueRefused', repetition_refused('10000000000'));
expect_warning(@() mdx_config(g, 'Repetition', NaN), 'mdx:config:valueRefused', repetition_refused('NaN'));
for spont = {'NaN', 'Inf', '-Inf'}          % would make spike times NaN
  expect_warning(@() mdx_config(g, 'spont', str2double(spont{1})), 'mdx:config:valueRefused', ...
                 ['This module doesn''t support this Property. (spont ' spont{1} ' refused: ' ...
                  'a finite number of spikes per second expected; spont stays 50)']);
end
expect_equal(numel(find(mdx_step(g, rate) == -1)), 3, 'a refused Repetition left 3');
expect_error(@() mdx_step(g, rate(1:end-1)), 'mdx:step:inputTooShort');
expect_error(@() mdx_step(g, [rate(1:end-1) Inf]), 'mdx:step:badArgument');
mdx_config(g, 'spont', 0);
mdx_begin(g, 100, 1e5);
expect_equal(numel(find(mdx_step(g, rate(1:100)) == -1)), 3, 'spont 0 begins without a spike history');
mdx_release(g);

% Poisson generator: one train per frame, the mean count near rate x time.
p = open_poissgen('seed=4');
mdx_begin(p, numel(rate), 1e5);
count = 0;
for frame = 1:50
  out = mdx_step(p, rate);
  expect_equal(out(end), -1, 'one terminated train');
  count = count + numel(out) - 1;
end
expected = 50 * sum(rate) / 1e5;            % 1000 spikes
if abs(count - expected) > 5 * sqrt(expected)
  error('test:poisson', '%d spikes in 5 s, %g expected', count, expected);
end
mdx_release(p);

% Frames whose output no list could hold are refused, not cut short.
p = open_poissgen('seed=5');
mdx_begin(p, 1, 1e5);
expect_error(@() mdx_step(p, 1e300), 'mdx:step:outputTooLarge');
expect_error(@() mdx_step(p, 1e308 * [1 1]), 'mdx:step:outputTooLarge');
expect_equal(mdx_step(p, 0), -1, 'usable after the refusals');
mdx_begin(p, 2800, 1e5);                     % negative rates take back no spikes
expect_error(@() mdx_step(p, [1e10 * ones(1, 1400), -1e10 * ones(1, 1400)]), 'mdx:step:outputTooLarge');
mdx_release(p);
g = open_refgen('seed=5');
mdx_config(g, 'Repetition', 1e9);
mdx_begin(g, 0, 1e5);
expect_error(@() mdx_step(g, []), 'mdx:step:outputTooLarge');
mdx_config(g, 'Repetition', 2);
mdx_begin(g, 600, 1e3);
out = mdx_step(g, 1e15 * ones(1, 600));      % one spike per live sample: countable
expect_equal(numel(find(out == -1)), 2, 'two trains at a huge rate');
mdx_release(g);
end

% Two frames of `rate` from a new generator made with `argument`.
function spikes = run_generator(open_model, argument, rate)
  h = open_model(argument);
  mdx_begin(h, numel(rate), 1e5);
  spikes = [mdx_step(h, rate); mdx_step(h, rate)];
  mdx_release(h);
end
