function expect_dead_everywhere(h)
  % Fails unless every host command refuses `h` as a dead handle.
  expect_error(@() mdx_step(h, -1), 'mdx:step:deadHandle');
  expect_error(@() mdx_config(h, 'Threshold', 1), 'mdx:config:deadHandle');
  expect_error(@() mdx_begin(h, 10, 1000), 'mdx:begin:deadHandle');
  expect_error(@() mdx_finish(h), 'mdx:finish:deadHandle');
  expect_error(@() mdx_release(h), 'mdx:release:deadHandle');
end
