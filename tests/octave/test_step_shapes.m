% mdx_step's output shapes, for a module that fills the caller's buffer and
% for one that hands back a block of its own. An input check promises
% nothing about the output: a checked writer gets the whole buffer too. A
% block module whose loader promised its own block gets the same shapes.
for kind = {'writer', 'checked_writer'}
  writer = open_recorder(kind{1});
  mdx_begin(writer, 3, 1000);
  out = mdx_step(writer, zeros(4, 3), 2);
  expect_equal(out, [1 0; 2 0; 3 0; 0 0; 0 0; 0 0], [kind{1} ': written into a 6x2 buffer']);
  expect_equal(mdx_step(writer, zeros(5, 1), 2), [1 3; 2 0], [kind{1} ': 5x1 input, ncols 2']);
  expect_equal(mdx_step(writer, zeros(1, 10)), [1; 2; 3; zeros(7, 1)], [kind{1} ': two arguments: one column']);
  mdx_begin(writer, 0, 1000);
  expect_equal(mdx_step(writer, [], 1), zeros(0, 1), [kind{1} ': empty input']);
  expect_equal(mdx_step(writer, [1 2], 3), zeros(0, 3), [kind{1} ': more columns than values']);
  mdx_release(writer);
end

shapes = {  % count, ncols, expected
  7, 1,    (0:6)'
  6, 2,    [0 3; 1 4; 2 5]
  0, 1,    zeros(0, 1)
  0, 4,    zeros(0, 4)
  7, 2,    [0 4; 1 5; 2 6; 3 -1]
  7, 2.5,  [0 3 6; 1 4 -1; 2 5 -1]
  7, 2.49, [0 4; 1 5; 2 6; 3 -1]
  4, 1.5,  [0 2; 1 3]
  6, 3,    [0 2 4; 1 3 5]
};
for kind = {'block', 'own_block'}
  block = open_recorder(kind{1});
  for k = 1:size(shapes, 1)
    [count, ncols, expected] = shapes{k, :};
    mdx_begin(block, count, 1000);
    expect_equal(mdx_step(block, zeros(1, 10), ncols), expected, ...
                 sprintf('%s: count %d, ncols %g', kind{1}, count, ncols));
  end
  mdx_release(block);
end

% A frame is a vector or a matrix: an array of more dimensions is refused
% by every model, whatever its shape would give as columns.
fibres = open_poissgen('fibres=4');
single = open_refgen();
neuron = open_spikesum();
for h = {fibres, single}
  mdx_begin(h{1}, 10, 1000);
end
mdx_begin(neuron, 10, 1000);
arrays = {
  fibres, 1000 * ones(10, 2, 2)
  fibres, ones(1, 1, 10)
  fibres, ones(10, 1, 4)
  single, ones(10, 1, 2)
  neuron, reshape([0.001 -1], 1, 1, 2)
};
for k = 1:size(arrays, 1)
  expect_error(@() mdx_step(arrays{k, 1}, arrays{k, 2}), 'mdx:step:badShape');
end
% A rate of zero, so that no spike can change the train's length.
expect_equal(size(mdx_step(single, zeros(10, 1, 1))), [1 1], 'a matrix whose third size is 1');
cellfun(@mdx_release, {fibres, single, neuron});

% A module that promised a block of its own and stored none gave no output
% at all: refused, not taken as a frame of zeros.
broken = open_recorder('broken_promise');
mdx_begin(broken, 10, 1000);
for ncols = {1, 2}
  expect_error(@() mdx_step(broken, zeros(10, 1), ncols{1}), 'mdx:step:badOutput');
end
mdx_release(broken);

block = open_recorder('block');
% ncols that round below one column, or are no real scalar, are refused.
for ncols = {0.49, 0, -1, NaN, Inf, [1 2], 'a', {}, 1 + 2i}
  expect_error(@() mdx_step(block, 1, ncols{1}), 'mdx:step:badArgument');
end
% A result too wide to be made is refused before the model steps: every
% result of a non-empty list holds at least one row of ncols cells. The
% model's next frame is still the one its twin gives.
refused = open_refgen('seed=3');
twin = open_refgen('seed=3');
rates = 2000 * ones(1, 100);
for generator = {refused, twin}
  mdx_begin(generator{1}, 100, 1e4);
  mdx_step(generator{1}, rates);
end
expect_error(@() mdx_step(refused, rates, 2147483647), 'mdx:step:outOfMemory');
expect_error(@() mdx_step(refused, rates, 2^27 + 1), 'mdx:step:outOfMemory');
expect_equal(mdx_step(refused, rates), mdx_step(twin, rates), 'the frame after a refused step');
expect_equal(size(mdx_step(refused, rates, 2^20)), [1 2^20], 'a wide result that can be made');
mdx_release(refused);
mdx_release(twin);

% Input that is no real double array is refused; the module is untouched.
for signal = {'abc', single(1), int32(1), {1}, struct(), true, 1 + 1i, sparse(1)}
  expect_error(@() mdx_step(block, signal{1}), 'mdx:step:badArgument');
end
mdx_release(block);

% Usage messages, to the character.
usage = sprintf('Usage:\n     signal_out = mdx_step(handle, signal_in);\n\t\t\t      \n Or: signal_out = mdx_step(handle, signal_in, ncols);');
usages = {
  @() mdx_step(),                   'mdx:step:usage',    usage
  @() mdx_step(1),                  'mdx:step:usage',    usage
  @() mdx_step(1, 2, 3, 4),         'mdx:step:usage',    usage
  @() mdx_begin(1, 2),              'mdx:begin:usage',   'mdx_begin(handle, frame_size, sample_rate);'
  @() mdx_begin(1, 2, 3, 4),        'mdx:begin:usage',   'mdx_begin(handle, frame_size, sample_rate);'
  @() mdx_finish(1, 2),             'mdx:finish:usage',  'mdx_finish(handle);'
  @() mdx_finish(),                 'mdx:finish:usage',  'mdx_finish(handle);'
  @() mdx_release(),                'mdx:release:usage', 'mdx_release(handle);'
  @() mdx_config(1, 'Threshold'),   'mdx:config:usage',  'mdx_config(handle,PropertyName1,values,PropertyName2,values,...);'
};
for k = 1:size(usages, 1)
  [call, identifier, text] = usages{k, :};
  try
    call();
    error('test:noError', '%s: no usage error', func2str(call));
  catch err
    prefix = regexp(err.message, '^mdx_[a-z]+: ', 'match', 'once');
    if ~strcmp(err.identifier, identifier) || ~strcmp(err.message(numel(prefix) + 1:end), text)
      error('test:usage', '%s: got %s "%s"', func2str(call), err.identifier, err.message);
    end
  end
end
