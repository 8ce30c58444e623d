% spikesum_batch as a user's script calls it.
help_text = ['spiketime = spikesum_batch(spike_in, N, para, tdres, dur);\n' ...
  'spiketime = spikesum_batch(spike_in, N, para, tdres, dur, dead_time);\n' ...
  '  run the shot noise model with N input channels.\n' ...
  'Input Parameters : \n' ...
  '  spike_in -> one dimention array store the input spike time (in seconds) of each channel,\n' ...
  '              each channel ended with -1 and the spike time is in incremental order.\n' ...
  '              So two channel spike time should be something like [1e-3 5e-3 -1 3.5e-3 -1],\n' ...
  '              and even there is no spikes in the channel you should end the channel with -1\n' ...
  '  N        -> Number of input channels\n' ...
  '  para     -> 2*N array indicate the magnitude and time constant of each channel\n' ...
  '              The threshold of the model is always set as 1\n' ...
  '  tdres    -> time domain resolution to run the model\n' ...
  '  dur      -> experiment duration, all the spike time must be between [0 dur] (in second)\n' ...
  '  dead_time-> dead time of the shotnoise model after firing (default = 0 second)\n' ...
  '\n' ...
  'Output Parameters : \n' ...
  '  spiketime-> Output spike time of the shotnoise model, ended with -1\n'];
help_text = sprintf(strrep(help_text, '%', '%%'));
for call = {'spikesum_batch()', 'spikesum_batch(1, 2, 3, 4)', 'spikesum_batch(1, 2, 3, 4, 5, 6, 7)'}
  printed = evalc(call{1});
  if ~strcmp(printed, help_text)
    error('test:help', '%s printed:\n%s', call{1}, printed);
  end
end

% With an output asked for, the help is printed too, and the missing result
% is an error of the command's own.
for call = {'spiketime = spikesum_batch();', 'spiketime = spikesum_batch(1, 2, 3, 4);'}
  clear err;
  printed = evalc(['try, ' call{1} ' catch err, end']);
  if ~strcmp(printed, help_text)
    error('test:help', '%s printed:\n%s', call{1}, printed);
  end
  if ~exist('err', 'var')
    error('test:noError', '%s raised no error', call{1});
  end
  expect_equal(err.identifier, 'mdx:spikesum_batch:usage', call{1});
end

% Two input spikes 50 us apart reach the threshold of 1; 100 us apart they do not.
para = [2/3; 1e-4];
expect_equal(spikesum_batch([0 5e-5 -1], 1, para, 1e-5, 0.01), [5e-5; -1], '50 us apart');
expect_equal(spikesum_batch([0 1e-4 -1], 1, para, 1e-5, 0.01), -1, '100 us apart');
expect_equal(spikesum_batch([0; 5e-5; -1], 1, para, 1e-5, 0.01), [5e-5; -1], 'column input');

% Five arguments: no dead time. Six: the sixth is the dead time.
train = [0 5e-5 1e-4 1.5e-4 -1];
expect_equal(spikesum_batch(train, 1, [1; 1e-4], 1e-5, 0.01), [0; 5e-5; 1e-4; 1.5e-4; -1], 'no dead time');
expect_equal(spikesum_batch(train, 1, [1; 1e-4], 1e-5, 0.01, 1e-4), [0; 1e-4; -1], 'dead time 100 us');

% The frame spans dur rounded to whole tdres, halves up. In the first frame
% a spike at 0 is handled only when the frame lasts at least the dead time.
frame_cases = {  % dur, tdres, dead_time, fires at 0
  2.5,     1,    3,       true
  2.4,     1,    3,       false
  2.4,     1,    2,       true
  0.1,     1e-4, 0.09995, true
  0.09994, 1e-4, 0.09995, false
};
for k = 1:size(frame_cases, 1)
  [dur, tdres, dead_time, fires] = frame_cases{k, :};
  out = spikesum_batch([0 -1], 1, [1; 1e-4], tdres, dur, dead_time);
  if isequal(out, [0; -1]) ~= fires
    error('test:frame', 'dur %g, tdres %g: expected firing %d, got %s', dur, tdres, fires, mat2str(out));
  end
end

% Channels that hold nothing give the lone terminator.
expect_equal(spikesum_batch([-1 -1 -1], 3, ones(2, 3), 1e-4, 0.1), -1, 'all trains empty');

% Two channels: a 2-by-N para holds one channel per column.
out = spikesum_batch([1e-3 -1 1e-3 -1], 2, [0.5 0.5; 1e-3 1e-3], 1e-5, 0.01);
expect_equal(out, [1e-3; -1], 'two half steps at one time fire');

% What the command refuses, each with nothing left behind.
good = {[0 -1], 1, [1; 1e-4], 1e-4, 0.1};
refusals = {
  1, 'x',            'mdx:spikesum_batch:badArgument'
  1, {0},            'mdx:spikesum_batch:badArgument'
  1, single([0 -1]), 'mdx:spikesum_batch:badArgument'
  1, [0 1],          'mdx:spikesum_batch:inputTooShort'
  1, [],             'mdx:spikesum_batch:inputTooShort'
  1, [NaN -1],       'mdx:spikesum_batch:badArgument'
  1, [Inf -1],       'mdx:spikesum_batch:badArgument'
  1, [2e-3 1e-3 -1], 'mdx:spikesum_batch:notOrdered'
  2, 0,              'mdx:spikesum_batch:badArgument'
  2, -1,             'mdx:spikesum_batch:badArgument'
  2, 1.5,            'mdx:spikesum_batch:badArgument'
  2, NaN,            'mdx:spikesum_batch:badArgument'
  2, [1 2],          'mdx:spikesum_batch:badArgument'
  2, 'a',            'mdx:spikesum_batch:badArgument'
  2, 2,              'mdx:spikesum_batch:badArgument'
  3, 1,              'mdx:spikesum_batch:badArgument'
  3, [1; 0],         'mdx:spikesum_batch:badArgument'
  3, [1; -1e-4],     'mdx:spikesum_batch:badArgument'
  3, [1; NaN],       'mdx:spikesum_batch:badArgument'
  4, 0,              'mdx:spikesum_batch:badArgument'
  4, -1e-4,          'mdx:spikesum_batch:badArgument'
  4, NaN,            'mdx:spikesum_batch:badArgument'
  4, Inf,            'mdx:spikesum_batch:badArgument'
  5, -0.1,           'mdx:spikesum_batch:badArgument'
  5, Inf,            'mdx:spikesum_batch:badArgument'
  5, 1e6,            'mdx:spikesum_batch:badArgument'
  6, NaN,            'mdx:spikesum_batch:badArgument'
  6, Inf,            'mdx:spikesum_batch:badArgument'
  6, 'x',            'mdx:spikesum_batch:badArgument'
};
for k = 1:size(refusals, 1)
  [position, value, identifier] = refusals{k, :};
  args = [good, {0}];
  args{position} = value;
  expect_error(@() spikesum_batch(args{:}), identifier);
end
% A time that goes back is named by its element and its train; equal times
% are in order.
expect_equal(spikesum_batch([0 -1 1e-3 1e-3 -1], 2, ones(2, 2), 1e-4, 0.1), [0; 1e-3; 1e-3; -1], 'equal times');
try
  spikesum_batch([0 -1 1e-3 5e-3 4e-3 -1], 2, ones(2, 2), 1e-4, 0.1);
  error('test:noError', 'a train going back was accepted');
catch err
  expect_equal(err.identifier, 'mdx:spikesum_batch:notOrdered', 'a train going back');
  if isempty(strfind(err.message, 'element 5')) || isempty(strfind(err.message, 'train 2'))
    error('test:message', 'the message should name the element and the train: %s', err.message);
  end
end
% A second channel's train missing its terminator.
expect_error(@() spikesum_batch([0 -1 1e-3], 2, ones(2, 2), 1e-4, 0.1), 'mdx:spikesum_batch:inputTooShort');
% Still usable after every refusal.
expect_equal(spikesum_batch(good{:}), [0; -1], 'after the refusals');
