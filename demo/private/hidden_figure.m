function fig = hidden_figure()
% gnuplot draws off screen wherever Octave has it; the session's own
% toolkit is put back once the figure exists.
if exist('OCTAVE_VERSION', 'builtin')
  previous = graphics_toolkit();
  if any(strcmp(available_graphics_toolkits(), 'gnuplot'))
    advice = warning('off', 'Octave:gnuplot-graphics');
    graphics_toolkit('gnuplot');
    warning(advice);
  end
  fig = figure('visible', 'off');
  graphics_toolkit(previous);
else
  fig = figure('visible', 'off');
end
% 16 x 10.5 inches at 72 dots per inch: 1152 x 756 pixels in both hosts
% (Octave's gnuplot output keeps 72 whatever the resolution asked).
set(fig, 'paperunits', 'inches', 'paperposition', [0 0 16 10.5]);
end
