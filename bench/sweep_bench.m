function sweep_bench(hosts, cores)
%SWEEP_BENCH  Speed of sweeps on this machine and of the analyses per call.
%   SWEEP_BENCH(HOSTS, CORES) times, round by round:
%     - tasks of about 1.5 s each, twice as many as CORES: two of them
%       on one worker process and two serially in this process (the cost
%       of one task alone, each way), then all of them on CORES worker
%       processes; the parallel efficiency of the round is the speed-up
%       over one task's cost divided by CORES, over one worker (the
%       scaling of the workers) and over this process (what a user saves
%       against a serial run);
%     - the same sweep on the cluster of servers HOSTS (names of servers
%       reachable without authentication, as scripts/local_cluster.sh
%       makes them), with half of CORES worker processes on each; the
%       ratio of its time to the local run's.
%   It prints the median of the round-by-round figures. Then ANALYSIS_BENCH
%   times the analyses per call on one frame of a hundred trains.
%   With HOSTS empty, the cluster is left out; without CORES, every core
%   of the machine is used.
rounds = 3;
if nargin < 2
  cores = nproc('current');   % OMP_NUM_THREADS, set for the workers' sake, does not count
end
fprintf('Sweeps: %d cores, %d rounds, median of the round-by-round figures; %s\n', cores, rounds, load_text());
frames = calibrated_frames(1.5);
tasks = num2cell(frames * ones(1, 2 * cores));
connections = [];
if ~isempty(hosts)
  connections = pconnect(hosts, struct('use_tls', false));
  close_connections = onCleanup(@() sclose(connections));
end
mdx_sweep(@sweep_bench_task, tasks(1:cores), 'Seed', 1, 'Workers', cores, 'Progress', false);   % the pool, started
over_worker = zeros(1, rounds);
over_serial = zeros(1, rounds);
cluster_ratio = NaN(1, rounds);
for round = 1:rounds
  started = tic();
  mdx_sweep(@sweep_bench_task, tasks(1:2), 'Seed', round, 'Workers', 1, 'Progress', false);
  on_worker = toc(started) / 2;
  started = tic();
  mdx_sweep(@sweep_bench_task, tasks(1:2), 'Seed', round, 'Progress', false);
  serial = toc(started) / 2;
  started = tic();
  local = mdx_sweep(@sweep_bench_task, tasks, 'Seed', round, 'Workers', cores, 'Progress', false);
  local_seconds = toc(started);
  over_worker(round) = numel(tasks) * on_worker / local_seconds / cores;
  over_serial(round) = numel(tasks) * serial / local_seconds / cores;
  fprintf('  round %d: one task %.2f s on a worker, %.2f s here; %d tasks on %d workers %.2f s: efficiency %.2f, %.2f', ...
          round, on_worker, serial, numel(tasks), cores, local_seconds, over_worker(round), over_serial(round));
  if ~isempty(connections)
    started = tic();
    remote = mdx_sweep(@sweep_bench_task, tasks, 'Seed', round, 'Hosts', connections, ...
                       'Workers', ceil(cores / 2), 'Progress', false);
    cluster_seconds = toc(started);
    cluster_ratio(round) = cluster_seconds / local_seconds;
    if ~isequal(remote, local)
      error('sweep_bench:differs', 'the cluster gave other results than the local workers');
    end
    fprintf('; cluster %.2f s, %.2f x local', cluster_seconds, cluster_ratio(round));
  end
  fprintf('\n');
end
fprintf('parallel efficiency on %d local workers, over one worker     %.2f   (speed-up %.1f)\n', cores, ...
        median(over_worker), median(over_worker) * cores);
fprintf('parallel efficiency on %d local workers, over this process   %.2f   (speed-up %.1f)\n', cores, ...
        median(over_serial), median(over_serial) * cores);
if ~isempty(connections)
  fprintf('time on a cluster of 2 localhost servers / local            %.2f\n', median(cluster_ratio));
end
fprintf('\n');
analysis_bench();
end

function text = load_text()
% The machine's load before the run: the cores others' work already takes.
text = 'load average unknown';
if exist('/proc/loadavg', 'file')
  averages = sscanf(fileread('/proc/loadavg'), '%f', 3);
  text = sprintf('load average %.1f on %d cores before the run', averages(1), nproc('all'));
end
end

function frames = calibrated_frames(seconds)
% The frames a task needs to run about SECONDS alone on this machine: a
% first guess from a short run, then the best of three runs of a tenth of
% SECONDS.
sweep_bench_task(100, 1);
started = tic();
sweep_bench_task(100, 1);
frames = max(1, round(seconds / 10 / (toc(started) / 100)));
cost = Inf;
for run = 1:3
  started = tic();
  sweep_bench_task(frames, run);
  cost = min(cost, toc(started) / frames);
end
frames = max(1, round(seconds / cost));
end
