% The analyses of spike trains on fixtures whose answers are known, on a
% generator's own output, and their refusals.

% join_frames: each frame's trains shifted by the frames before it, from
% lists or from cells of trains.
joined = join_frames({[0.001 -1 -1], [0.002 0.004 -1 0.003 -1], {zeros(0, 1), 0}}, 0.01);
expect_equal(joined, {[0.001; 0.002 + 0.01; 0.004 + 0.01], [0.003 + 0.01; 0 + 0.02]}, 'join_frames');
expect_equal(join_frames({}, 0.01), cell(1, 0), 'join_frames of no frame');
expect_equal(join_frames({[0.001 0.002 -1 0.003 -1]}, 0.01), {[0.001; 0.002], 0.003}, 'join_frames of one frame');
expect_equal(join_frames({{[0.001 0.002], []}, [-1 0.005 -1]}, 0.01), {[0.001; 0.002], 0.005 + 0.01}, ...
             'join_frames of row trains and empty ones');
expect_equal(join_frames({[1e308 1.5e308 -1]}, 1.7e308), {[1e308; 1.5e308]}, ...
             'join_frames of times whose sum overflows');
expect_equal(join_frames({[0.01 -1], {0.01}}, 0.01), {[0.01; 0.02]}, ...
             'join_frames of spikes in the last sample of their frames');

% Ranges, which Octave holds unexpanded, read as the values they stand for.
expect_equal(split_trains(-3:-1), {zeros(0, 1), zeros(0, 1), zeros(0, 1)}, 'split_trains of a range');
expect_near(isi_cv({0:0.25:1, 2:3}), std([0.25 0.25 0.25 0.25 1]) / 0.4, 1e-12, 'isi_cv of ranges in a cell');

% train_rate: spikes in [start, stop) per second, per train and on average.
[rate, per_train] = train_rate({[0.1 0.2 0.9], [], 1}, [0.1 1]);
expect_near(per_train, [3 0 0] / 0.9, 1e-12, 'train_rate per train');
expect_near(rate, 1 / 0.9, 1e-12, 'train_rate');

% vector_strength: 1 for a perfectly locked train whatever its phase and
% however late; 0 for phases spread evenly; the Rayleigh probability.
cycles = (0:999)' / 50;
locked_cases = {
  'locked at phase 0',        {cycles},                  50,  1,   0
  'locked at 0.3 of a cycle', {cycles + 0.3 / 50},       50,  1,   0.3
  'locked, an hour in',       {3600 + cycles + 0.006},   50,  1,   0.3
  'locked across trains',     {cycles(1:500), cycles(501:end)}, 50, 1, 0
  'four even phases',         {(0:399)' / 200},          50,  0,   NaN
};
for k = 1:size(locked_cases, 1)
  [strength, p_value, phase, spikes] = vector_strength(locked_cases{k, 2:3});
  expect_near(strength, locked_cases{k, 4}, 1e-9, ['vector_strength: ' locked_cases{k, 1}]);
  expect_equal(spikes, 1000 * (k < 5) + 400 * (k == 5), ['spikes pooled: ' locked_cases{k, 1}]);
  if ~isnan(locked_cases{k, 5})
    expect_near(mod(phase - locked_cases{k, 5} + 0.5, 1) - 0.5, 0, 1e-9, ['mean phase, round the cycle: ' locked_cases{k, 1}]);
    if ~(p_value < 1e-100)
      error('test:analyses', '%s: Rayleigh p %g for a locked train', locked_cases{k, 1}, p_value);
    end
  elseif ~(p_value > 0.99)
    error('test:analyses', 'even phases: Rayleigh p %g', p_value);
  end
end
% Ten spikes, five at phase 0 and five spread evenly: R = 5. Zar's
% approximation gives 0.079; tables of the Rayleigh test give about 0.08.
angles = [zeros(1, 5), 0, 0.2, 0.4, 0.6, 0.8];
[strength, p_value] = vector_strength({angles' / 50}, 50);
expect_near(strength, 0.5, 1e-12, 'half-locked strength');
if ~(p_value > 0.075 && p_value < 0.085)
  error('test:analyses', 'n = 10, R = 5: Rayleigh p %g, about 0.08 expected', p_value);
end
[strength, p_value, phase] = vector_strength({[], zeros(0, 1)}, 50);
expect_equal({strength, p_value, isnan(phase)}, {0, 1, true}, 'vector_strength without spikes');

% period_histogram: phases folded into one cycle.
[counts, centres] = period_histogram({[0.001; 0.021], 0.031}, 50, 4);
expect_equal(counts, [2; 0; 1; 0], 'period_histogram counts');
expect_near(centres, [0.125; 0.375; 0.625; 0.875], 1e-15, 'period_histogram centres');
expect_equal(sum(period_histogram({cycles + 0.3 / 50}, 50)), 1000, 'every spike in the period histogram');

% isi_histogram and isi_cv on hand-made trains: intervals within trains only.
[counts, centres, intervals] = isi_histogram({[0 1 3 6], [10 12]}, 1, 4);
expect_equal(counts, [0; 1; 2; 1], 'isi_histogram counts');
expect_near(centres, [0.5; 1.5; 2.5; 3.5], 0, 'isi_histogram centres');
expect_equal(intervals, [1; 2; 3; 2], 'intervals, none across trains');
[counts, ~, intervals] = isi_histogram([0.001 0.0013 -1 0.002 -1], 0.25e-3, 1e-3);
expect_near(intervals, 0.3e-3, 1e-15, 'an interval from a spike-time list');
expect_equal(counts, [0; 1; 0; 0], 'a 0.3 ms interval in 0.25 ms bins');
cv_cases = {
  'a regular train',          {0:0.01:1},              0
  'intervals 1, 2, 3',        {[0 1 3 6]},             0.5
  'two trains pooled',        {[0 1 3], [5 8]},        0.5
  'one interval',             {[0 1]},                 NaN
};
for k = 1:size(cv_cases, 1)
  cv = isi_cv(cv_cases{k, 2});
  if ~(isnan(cv_cases{k, 3}) && isnan(cv)) && ~(abs(cv - cv_cases{k, 3}) < 1e-12)
    error('test:analyses', 'isi_cv, %s: expected %g, got %g', cv_cases{k, 1}, cv_cases{k, 3}, cv);
  end
end

% fano_factor: hand-made counts, then a Poisson generator's trains, whose
% factor is 1 within its sampling error (standard error sqrt(2 / (n - 1))
% for n windows).
[factor, counts] = fano_factor({[0.1 0.2 0.6], [0.7 0.8]}, 0.5, 1);
expect_equal(counts, [2 0; 1 2], 'fano_factor counts');
expect_near(factor, var([2 1 0 2]) / mean([2 1 0 2]), 1e-12, 'fano_factor');
expect_equal(fano_factor({[0 0.5], [0.1 0.6]}, 0.5, 1), 0, 'equal counts');
g = open_poissgen('seed=3');
mdx_begin(g, 10000, 1e5);                  % frames of 0.1 s
frames = cell(1, 100);
for f = 1:100
  frames{f} = mdx_step(g, 200 * ones(1, 10000));
end
mdx_release(g);
poisson = join_frames(frames, 0.1);
[factor, counts] = fano_factor(poisson, 0.05, 10);
windows = numel(counts);
if abs(factor - 1) > 4 * sqrt(2 / (windows - 1))
  error('test:analyses', 'Poisson Fano factor %g over %d windows', factor, windows);
end
cv = isi_cv(poisson);
if abs(cv - 1) > 0.1
  error('test:analyses', 'Poisson interval CV %g', cv);
end
expect_near(train_rate(poisson, [0 10]), 200, 4 * sqrt(200 / 10), 'Poisson rate');

% A refractory generator: intervals never below the dead time, a CV below 1.
g = open_refgen('seed=4');
mdx_config(g, 'Repetition', 4);
mdx_begin(g, 10000, 1e5);
trains = join_frames({mdx_step(g, 300 * ones(1, 10000)), mdx_step(g, 300 * ones(1, 10000))}, 0.1);
mdx_release(g);
[cv, ~, intervals] = isi_cv(trains);
if ~(min(intervals) > 0.75e-3 && cv < 1)
  error('test:analyses', 'refractory trains: shortest interval %g s, CV %g', min(intervals), cv);
end

% rate_level: rates grouped by level, in increasing level.
[levels, mean_rate, sem, count] = rate_level([0 10 10 0 20], [5 40 44 7 80]);
expect_equal(levels, [0; 10; 20], 'rate_level levels');
expect_equal(mean_rate, [6; 42; 80], 'rate_level means');
expect_near(sem, [1; 2; 0], 1e-12, 'rate_level standard errors');
expect_equal(count, [2; 2; 1], 'rate_level counts');

% A spike-time list with empty trains gives what its cells give, each
% spike counted in its own train.
list = [0.001 0.0042 0.0061 -1 -1 0.0025 -1 0.0033 0.0051 0.0097 -1];
[~, per_train] = train_rate(list, [0 0.01]);
expect_near(per_train, [300 0 100 300], 1e-9, 'train_rate per train of a list');
[~, counts] = fano_factor(list, 2e-3, 0.01);
expect_equal(counts, [1 0 0 0; 0 0 1 1; 1 0 0 1; 1 0 0 0; 0 0 0 1], 'fano_factor counts of a list');
expect_near(isi_cv(list), isi_cv({[0.001 0.0042 0.0061], 0.0025, [0.0033 0.0051 0.0097]}), 0, ...
            'isi_cv of a list, no interval across trains');
cells = split_trains(list);
analyses = {
  'train_rate',       @(trains) nthargout(1:2, @train_rate, trains, [0 0.01])
  'vector_strength',  @(trains) nthargout(1:4, @vector_strength, trains, 50)
  'period_histogram', @(trains) period_histogram(trains, 50, 8)
  'isi_histogram',    @(trains) nthargout(1:3, @isi_histogram, trains, 1e-3, 0.01)
  'fano_factor',      @(trains) nthargout(1:2, @fano_factor, trains, 2e-3, 0.01)
  'train_psth',       @(trains) nthargout(1:3, @train_psth, trains, 1e-3, 0.01)
  'join_frames',      @(trains) join_frames({trains, trains}, 0.01)
};
for k = 1:size(analyses, 1)
  expect_equal(analyses{k, 2}(list), analyses{k, 2}(cells), [analyses{k, 1} ' of a list and of its cells']);
end

% Refusals: each names its own command.
refusals = {
  @() join_frames({[0.1 -1]}),                        'mdx:join_frames:usage'
  @() join_frames([0.1 -1], 0.01),                    'mdx:join_frames:badArgument'
  @() join_frames({[0.1 -1], [0.1 -1 -1]}, 0.01),     'mdx:join_frames:badArgument'
  @() join_frames({[0.1 -1]}, 0),                     'mdx:join_frames:badArgument'
  @() join_frames({[0.1 NaN -1]}, 0.01),              'mdx:join_frames:badArgument'
  @() join_frames({[0.1 -1], 0.2}, 0.01),             'mdx:join_frames:badArgument'
  @() join_frames({[0.1 -1], sparse([0.2 -1])}, 0.01), 'mdx:join_frames:badArgument'
  @() join_frames({[0.1 -1], int8(-1)}, 0.01),        'mdx:join_frames:badArgument'
  @() join_frames({[0.5 -1], [0.001 -1]}, 0.01),      'mdx:join_frames:badArgument'
  @() join_frames({[0.001 -1 -1], {0.002, 0.011}}, 0.01), 'mdx:join_frames:badArgument'
  @() join_frames({{-0.001}}, 0.01),                  'mdx:join_frames:badArgument'
  @() train_rate({0.1}, [1 0]),                       'mdx:train_rate:badArgument'
  @() train_rate({0.1}, [0 Inf]),                     'mdx:train_rate:badArgument'
  @() train_rate({0.1}, [NaN 1]),                     'mdx:train_rate:badArgument'
  @() train_rate({0.1}, [0 1 2]),                     'mdx:train_rate:badArgument'
  @() train_rate({0.1}, single([0 1])),               'mdx:train_rate:badArgument'
  @() train_rate({}, [0 1]),                          'mdx:train_rate:badArgument'
  @() train_rate('abc', [0 1]),                       'mdx:train_rate:badArgument'
  @() vector_strength({0.1}),                         'mdx:vector_strength:usage'
  @() vector_strength({0.1}, 0),                      'mdx:vector_strength:badArgument'
  @() vector_strength({single(0.1)}, 50),             'mdx:vector_strength:badArgument'
  @() vector_strength([0.1 -1 0.2], 50),              'mdx:vector_strength:badArgument'
  @() vector_strength({0.1, sparse(0.2)}, 50),        'mdx:vector_strength:badArgument'
  @() vector_strength({0.1, [0.2 Inf]}, 50),          'mdx:vector_strength:badArgument'
  @() vector_strength({0.1, ones(2, 2)}, 50),         'mdx:vector_strength:badArgument'
  @() period_histogram({0.1}, 50, 0),                 'mdx:period_histogram:badArgument'
  @() period_histogram({0.1}, 50, 2.5),               'mdx:period_histogram:badArgument'
  @() period_histogram({0.1}),                        'mdx:period_histogram:usage'
  @() isi_histogram({[0.2 0.1]}, 0.1, 1),             'mdx:isi_histogram:badArgument'
  @() isi_histogram({[0 1]}, 1e-12, 1),               'mdx:isi_histogram:tooManyBins'
  @() isi_histogram({[0 1]}, 0.1),                    'mdx:isi_histogram:usage'
  @() isi_cv({[0 1]; {2}}),                           'mdx:isi_cv:badArgument'
  @() isi_cv(),                                       'mdx:isi_cv:usage'
  @() fano_factor({0.1}, 1, 0.5),                     'mdx:fano_factor:badArgument'
  @() fano_factor({0.1}, 1e-12, 1),                   'mdx:fano_factor:tooManyBins'
  @() fano_factor({}, 0.1, 1),                        'mdx:fano_factor:badArgument'
  @() rate_level([0 10], [1 2 3]),                    'mdx:rate_level:badArgument'
  @() rate_level([0 NaN], [1 2]),                     'mdx:rate_level:badArgument'
  @() rate_level({0}, 1),                             'mdx:rate_level:badArgument'
  @() rate_level(1),                                  'mdx:rate_level:usage'
};
for k = 1:size(refusals, 1)
  expect_error(refusals{k, 1}, refusals{k, 2});
end

% A refused window is shown by its values.
windows = {
  [0.02 0.02], '[0.02 0.02]'
  [1 0],       '[1 0]'
  [0 Inf],     '[0 inf]'
};
for k = 1:size(windows, 1)
  message = '';
  try
    train_rate({0.1}, windows{k, 1});
  catch err
    message = err.message;
  end
  if isempty(strfind(message, ['start < stop, expected, got ' windows{k, 2}]))
    error('test:analyses', 'the refusal of window %s does not show it: %s', windows{k, 2}, message);
  end
end
