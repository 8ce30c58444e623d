function result = signalled_task(param, ~)
% Says which process runs it, in a file of PARAM.folder named after its
% PARAM.k, and then waits for a signal.
file = fopen(fullfile(param.folder, sprintf('task_%d.pid', param.k)), 'w');
fprintf(file, '%d', getpid());
fclose(file);
pause(600);
result = param.k;
end
