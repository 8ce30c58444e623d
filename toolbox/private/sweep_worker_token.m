function token = sweep_worker_token(folder)
% Octave only: the line by which a worker of the sweep that owns FOLDER
% says that a chunk is back, unlike anything a task prints.
token = sprintf('<<mdx_sweep %s chunk back>>', folder);
end
