function analysis_bench()
%ANALYSIS_BENCH  Speed of the analyses per call, against a plug-in call that does nothing.
%   ANALYSIS_BENCH() times each analysis, best of five runs, on one frame
%   of a hundred refractory trains (1000 samples at 100 kHz), given as the
%   spike-time list mdx_step returns, and prints its cost in microseconds,
%   over the cost of a call of empty_mex (a plug-in that reads nothing and
%   returns an empty array: the floor of any plug-in call) and over the
%   step that made the frame. Every call goes through a function handle,
%   the floor's as well. Needs the plug-ins and bench_plugins/ (empty_mex)
%   on the path.
processor = processor_name();
g = open_refgen('seed=1');
mdx_config(g, 'Repetition', 100);
mdx_begin(g, 1000, 1e5);
rate = 100 + 80 * sin(2 * pi * 50 * (0:999) / 1e5);
frame = mdx_step(g, rate);
trains = split_trains(frame);
one_fibre = open_refgen('seed=2');
mdx_begin(one_fibre, 1000, 1e5);
fibre_frames = cell(1, 100);
for f = 1:100
  fibre_frames{f} = mdx_step(one_fibre, rate);
end
mdx_release(one_fibre);
fprintf('Per call on one frame of 100 trains (%d spikes), best of 5 runs; %s; %s\n', numel(frame) - 100, ...
        processor, load_text());
calls = {
  'empty plug-in call',                 @() empty_mex(frame)
  'mdx_step, 100 refractory fibres',    @() mdx_step(g, rate)
  'split_trains',                       @() split_trains(frame)
  'split_trains, a loop per train',     @() split_trains_loop(frame)
  'join_frames, one frame',             @() join_frames({frame}, 0.01)
  'join_frames, 100 frames of 1 train', @() join_frames(fibre_frames, 0.01)
  'train_rate',                         @() train_rate(frame, [0 0.01])
  'vector_strength',                    @() vector_strength(frame, 50)
  'period_histogram, 32 bins',          @() period_histogram(frame, 50)
  'isi_histogram, 0.25 ms bins',        @() isi_histogram(frame, 0.25e-3, 0.01)
  'isi_cv',                             @() isi_cv(frame)
  'fano_factor, 1 ms windows',          @() fano_factor(frame, 1e-3, 0.01)
  'train_psth, 1 ms bins',              @() train_psth(frame, 1e-3, 0.01)
  'vector_strength of the split trains', @() vector_strength(trains, 50)
};
costs = zeros(size(calls, 1), 1);
for k = 1:size(calls, 1)
  costs(k) = best_cost(calls{k, 2});
end
fprintf('  %-38s %9s   %14s   %10s\n', '', 'us/call', 'x empty call', 'x mdx_step');
for k = 1:size(calls, 1)
  fprintf('  %-38s %9.2f   %14.2f   %10.2f\n', calls{k, 1}, 1e6 * costs(k), costs(k) / costs(1), costs(k) / costs(2));
end
mdx_release(g);
end

function cost = best_cost(call)
% Seconds per call, the best of five runs of enough calls to last 0.2 s.
started = tic();
count = 0;
while toc(started) < 0.05
  call();
  count = count + 1;
end
count = max(10, ceil(count * 4));
cost = Inf;
for run = 1:5
  started = tic();
  for k = 1:count
    call();
  end
  cost = min(cost, toc(started) / count);
end
end

function name = processor_name()
% The processor's model name and family, as the kernel reports them.
name = 'processor unknown';
if exist('/proc/cpuinfo', 'file')
  info = fileread('/proc/cpuinfo');
  model = regexp(info, 'model name\s*:\s*([^\n]*)', 'tokens', 'once');
  family = regexp(info, 'cpu family\s*:\s*([^\n]*)', 'tokens', 'once');
  if ~isempty(model) && ~isempty(family)
    name = sprintf('%s, family %s', strtrim(model{1}), strtrim(family{1}));
  end
end
end

function text = load_text()
% The machine's load before the run: the cores others' work already takes.
text = 'load average unknown';
if exist('/proc/loadavg', 'file')
  averages = sscanf(fileread('/proc/loadavg'), '%f', 3);
  text = sprintf('load average %.1f on %d cores', averages(1), nproc('all'));
end
end
