function cluster_checks(hosts)
% The sweep on a cluster of two servers: the serial run's results, task
% errors with their identifiers and indices, and the errors of a cluster
% that cannot be used.
params = struct('rate', num2cell(100 * (1:7)), 'frames', 3);
serial = mdx_sweep(@refractory_task, params, 'Seed', 11);

results = mdx_sweep(@refractory_task, params, 'Seed', 11, 'Hosts', hosts, 'UseTLS', false, 'Workers', 1);
expect_equal(results, serial, 'a sweep on two servers');

connections = pconnect(hosts, struct('use_tls', false));
close_connections = onCleanup(@() sclose(connections));
ran_on = mdx_sweep(@(~, ~) gethostname(), cell(1, 6), 'Hosts', connections, 'Workers', 1);
expect_equal(sort(unique(ran_on)), sort(hosts), 'the hosts the tasks ran on');
results = mdx_sweep(@refractory_task, params, 'Seed', 11, 'Hosts', connections, 'Workers', 2, 'ChunkSize', 2);
expect_equal(results, serial, 'a sweep on open connections, two workers each, chunks of 2');

try
  mdx_sweep(@failing_task, {1, 2, -1, 4}, 'Hosts', connections, 'Workers', 1);
  error('test:cluster', 'a failing task went unnoticed');
catch err
  if ~strcmp(err.identifier, 'mdx:step:badArgument') || isempty(strfind(err.message, 'task 3 '))
    error('test:cluster', 'expected mdx:step:badArgument naming task 3, got %s: %s', err.identifier, err.message);
  end
end
[results, failures] = mdx_sweep(@failing_task, {1, -1, 3}, 'Hosts', connections, 'Workers', 1, 'OnError', 'collect');
expect_equal([failures.index], 2, 'the failed task on the cluster');
expect_equal(cellfun(@isempty, results), [false true false], 'the others ran');
for workers = [1 2]
  [~, failures] = mdx_sweep(@(p, s) {p, containers.Map()}, {1, 2}, 'Hosts', connections, 'Workers', workers, ...
                            'OnError', 'collect');
  expect_equal({failures.identifier}, {'mdx:sweep:badResult', 'mdx:sweep:badResult'}, ...
               sprintf('results that cannot be sent back from a server, %d workers each', workers));
end

% Debian's parallel package has no TLS: asked for, it is refused in words.
expect_error(@() mdx_sweep(@refractory_task, params, 'Hosts', hosts), 'mdx:sweep:hostFailed');

% A server whose process dies ends the sweep with an error, soon.
started = tic();
expect_error(@() mdx_sweep(@dying_task, {false, true, false, false}, 'Hosts', connections, 'Workers', 1), ...
             'mdx:sweep:hostFailed');
if toc(started) > 60
  error('test:cluster', 'a dead server took %.0f s to be noticed', toc(started));
end
end
