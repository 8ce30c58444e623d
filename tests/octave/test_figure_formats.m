% A user's own figure, printed headless to the usual formats as the set-up
% leaves the machine: each file is written and is what its name says.
function test_figure_formats()
if exist('OCTAVE_VERSION', 'builtin') && any(strcmp(available_graphics_toolkits(), 'gnuplot'))
  warning('off', 'Octave:gnuplot-graphics');
  graphics_toolkit('gnuplot');
end

print_formats();
end

function check_figure_file(file_name, signature)
  file = fopen(file_name, 'r');
  if file < 0
    error('test:figure', 'print wrote no %s', file_name);
  end
  head = fread(file, numel(signature))';
  fclose(file);
  if ~isequal(head, double(signature))
    error('test:figure', '%s does not start as its format does: %s', file_name, char(head));
  end
end

function remove_figure(fig, folder)
  close(fig);
  confirm_recursive_rmdir(false, 'local');
  rmdir(folder, 's');
end

function print_formats()
  folder = tempname();
  mkdir(folder);
  fig = figure('visible', 'off');
  cleanup = onCleanup(@() remove_figure(fig, folder));
  plot(0:0.1:1, sin(0:0.1:1));
  title('spikes');
  formats = {  % device, file, the bytes it starts with
    '-dpng',  'f.png', [137 80 78 71 13 10 26 10]
    '-dpdf',  'f.pdf', '%PDF'
    '-depsc', 'f.eps', '%!PS'
    '-dsvg',  'f.svg', '<?xml'
  };
  for k = 1:size(formats, 1)
    [device, file_name, signature] = formats{k, :};
    print(fig, device, fullfile(folder, file_name));
    check_figure_file(fullfile(folder, file_name), signature);
  end
end
