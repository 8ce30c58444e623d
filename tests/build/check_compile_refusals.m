function check_compile_refusals()
% mdx_compile refuses a folder it cannot use before it builds anything:
% no folder is made for a refused name.
scratch = tempname();
refusals = {
  5,                                'not text'
  fullfile(scratch, 'two words'),   'a space, which Octave''s mex splits'
  fullfile(scratch, 'a$HOME'),      'a shell variable'
  fullfile(scratch, 'a`id`'),       'a shell command'
  fullfile(scratch, 'a"b'),         'a quote that ends the shell''s text'
  fullfile(scratch, 'o''q;a&b'),    'a quote, a command separator and a background mark'
  fullfile(scratch, 'a|b'),         'a pipe'
  fullfile(scratch, 'a;b'),         'a command separator'
  fullfile(scratch, 'a&b'),         'a background mark'
  fullfile(scratch, 'a*b'),         'a pattern'
  fullfile(scratch, 'a,b'),         'a comma, which splits a linker option'
};
for k = 1:size(refusals, 1)
  expect_error(@() mdx_compile(refusals{k, 1}), 'mdx:compile:badFolder');
end
if exist(scratch, 'dir')
  error('test:compile', 'a refused mdx_compile made %s', scratch);
end
end
