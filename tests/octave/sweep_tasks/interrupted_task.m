function result = interrupted_task(param, ~)
% Meets an interrupt when PARAM names one: a step's or a batch run's, as
% the commands raise them on Ctrl-C, or Octave's own, from a SIGINT to its
% own process ('signal', for a worker only). Other tasks return PARAM.
switch param
  case 'step'
    error('mdx:step:interrupted', 'the step was interrupted');
  case 'batch'
    error('mdx:spikesum_batch:interrupted', 'the batch run was interrupted');
  case 'signal'
    kill(getpid(), 2);
    pause(60);
end
result = param;
end
