% A registered record of the older layout, driven through every command.
h = open_recorder('legacy');
open_recorder('log');

mdx_begin(h, 256, 0.1);
mdx_begin(h, 8, 1000);
out = mdx_step(h, [5 6 7]);
mdx_finish(h);
mdx_config(h, 'Gain', 2.5, 'Bogus', 1);
[calls, names] = open_recorder('log');
expect_equal(calls, [
  2 1 256 double(single(0.1))
  2 1 8   1000
  3 1 1   0
  4 1 0   0
  5 1 3   0
  5 1 1   2.5
  5 1 3   0
  5 1 1   1], 'the calls that reached the legacy routines');
expect_equal(names, {'Gain'; 'Gain'; 'Bogus'; 'Bogus'}, 'property names');
expect_warning(@() mdx_config(h, 'Bogus', 1), 'mdx:config:unknownProperty', ...
               'This module doesn''t support this Property.');
open_recorder('log');
expect_equal(out, (0:7)', 'a replaced output pointer reaches mdx_step');

% A sample rate beyond single precision cannot reach a legacy begin, nor
% one that single precision rounds to 0.
expect_error(@() mdx_begin(h, 8, 1e39), 'mdx:begin:badArgument');
expect_error(@() mdx_begin(h, 8, 1e-50), 'mdx:begin:badArgument');

% Release calls release(record, 0, -1) once, and no finish; the handle is dead.
mdx_release(h);
[calls, names] = open_recorder('log');
expect_equal(calls, [1 1 0 -1], 'release alone');
for call = {@() mdx_release(h), @() mdx_step(h, 1), @() mdx_finish(h), @() mdx_config(h, 'Gain', 1), @() mdx_begin(h, 1, 1)}
  try
    call{1}();
    error('test:noError', 'a released legacy handle was accepted');
  catch err
    if isempty(regexp(err.identifier, '^mdx:[a-z]+:deadHandle$', 'once'))
      rethrow(err);
    end
  end
end
expect_equal(open_recorder('log'), zeros(0, 4), 'nothing reached a released record');
