function spikes = sweep_bench_task(frames, seed)
% A task of the sweep benchmark: FRAMES frames of 10 ms through one
% refractory generator, the work of a user's fibre, its spike count back.
g = open_refgen(sprintf('seed=%d', seed));
release = onCleanup(@() mdx_release(g));
mdx_begin(g, 1000, 1e5);
rate = 100 + 80 * sin(2 * pi * 50 * (0:999) / 1e5);
spikes = 0;
for frame = 1:frames
  spikes = spikes + numel(mdx_step(g, rate)) - 1;
end
end
