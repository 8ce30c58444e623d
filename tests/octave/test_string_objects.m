% MATLAB's string objects ("seed=1") are no character arrays there: the
% commands take a string scalar as its text and refuse a string array.
% Octave has none, so a stand-in class of the same name plays them here.
if exist('OCTAVE_VERSION', 'builtin')
  addpath(fullfile(fileparts(mfilename('fullpath')), 'string_stand_in'));
end

rate = 500 * ones(1, 100);
as_string = open_refgen(string('seed=7'));
as_chars = open_refgen('seed=7');
mdx_config(as_string, string('Repetition'), 3);
mdx_config(as_chars, 'Repetition', 3);
mdx_begin(as_string, 100, 1e4);
mdx_begin(as_chars, 100, 1e4);
expect_equal(mdx_step(as_string, rate), mdx_step(as_chars, rate), 'a string seed and property name act as their text');

two = [string('seed=1'), string('seed=2')];
refusals = {
  'mdx:open_refgen:badArgument',  @() open_refgen(two)
  'mdx:open_poissgen:badArgument', @() open_poissgen(two)
  'mdx:open_refgen:badSeed',      @() open_refgen(string('seed=x'))
  'mdx:config:badName',           @() mdx_config(as_string, two, 3)
};
for k = 1:size(refusals, 1)
  expect_error(refusals{k, 2}, refusals{k, 1});
end
mdx_release(as_string);
mdx_release(as_chars);
