function outcomes = run_batch_on_server(jobs, workers)
% On a server of the cluster: its batch of chunks on WORKERS local
% processes, one cell of task records per chunk, each result that cannot
% be sent back a failure of its task.
if workers > 1 && numel(jobs) > 1
  outcomes = parcellfun(workers, @run_chunk_to_send, jobs, 'UniformOutput', false);
else
  outcomes = cellfun(@run_chunk_to_send, jobs, 'UniformOutput', false);
end
end
