function result = failing_task(param, seed)
% Steps a generator with a frame holding NaN when PARAM asks for it, so
% that the step command refuses it; plain arithmetic fails when PARAM is
% 'plain' (an error without an identifier).
if ischar(param)
  error('%s failure in task', param);
end
g = open_poissgen(sprintf('seed=%d', seed));
release = onCleanup(@() mdx_release(g));
mdx_begin(g, 10, 1e5);
frame = 100 * ones(1, 10);
if param < 0
  frame(3) = NaN;
end
result = numel(mdx_step(g, frame));
end
