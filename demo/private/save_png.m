function save_png(fig, figure_file)
folder = fileparts(figure_file);
if ~isempty(folder) && ~exist(folder, 'dir')
  mkdir(folder);
end
if exist('OCTAVE_VERSION', 'builtin') && strcmp(get(fig, '__graphics_toolkit__'), 'gnuplot')
  try
    print(fig, '-dpngcairo', '-r72', figure_file);
    return;
  catch
    % This gnuplot has no cairo terminal: its plain PNG terminal will do.
  end
end
print(fig, '-dpng', '-r72', figure_file);
end
