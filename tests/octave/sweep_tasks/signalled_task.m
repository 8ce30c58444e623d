function result = signalled_task(param, ~)
% Says which process runs it, in a file of PARAM.folder named after its
% PARAM.k, and then waits for a signal. The file is written under another
% name and then renamed, so that a reader never finds it empty.
name = fullfile(param.folder, sprintf('task_%d.pid', param.k));
file = fopen([name '.writing'], 'w');
fprintf(file, '%d', getpid());
fclose(file);
rename([name '.writing'], name);
pause(600);
result = param.k;
end
