function result = refractory_task(param, seed)
% A sweep task as a user writes one: its own generator from its seed, a
% few frames at a constant rate, plain arrays back.
g = open_refgen(sprintf('seed=%d', seed));
release = onCleanup(@() mdx_release(g));
mdx_config(g, 'Repetition', 2);
mdx_begin(g, 500, 1e5);
frames = cell(1, param.frames);
for frame = 1:param.frames
  frames{frame} = mdx_step(g, param.rate * ones(1, 500));
end
result = struct('seed', seed, 'spikes', {vertcat(frames{:})});
end
