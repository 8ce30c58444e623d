function outcomes = run_chunk_to_send(job)
% The task records of a chunk run on a server, ready to cross processes.
outcomes = sendable_outcomes(run_chunk(job), tempdir());
end
