% The demos, headless and short, and the README's code as a reader would
% paste it.
function test_demo()
repository = fullfile(fileparts(mfilename('fullpath')), '..', '..');
addpath(fullfile(repository, 'demo'));

check_demo();
check_circuit_demo();

run_readme_snippets(fullfile(repository, 'README.md'));
end

function expect_png(figure_file)
  file = fopen(figure_file, 'r');
  if file < 0
    error('test:demo', 'the demo wrote no figure to %s', figure_file);
  end
  signature = fread(file, 8)';
  fclose(file);
  expect_equal(signature, [137 80 78 71 13 10 26 10], 'PNG signature');
  listing = dir(figure_file);
  if listing.bytes < 10000
    error('test:demo', 'the figure holds only %d bytes', listing.bytes);
  end
end

function check_demo()
  figure_file = [tempname() '.png'];
  remove_figure = onCleanup(@() delete(figure_file));
  printed = evalc('summary = spiking_demo(0.2, figure_file);');
  expect_png(figure_file);

  % Generator trains that keep the dead time, a neuron that fires, and a
  % batch run that gives the same spikes.
  if ~(summary.generator_spikes > 0 && summary.generator_rate < summary.setup.mean_rate)
    error('test:demo', '%d generator spikes at %g spikes/s: refractoriness should lower the rate of %g', ...
          summary.generator_spikes, summary.generator_rate, summary.setup.mean_rate);
  end
  if ~(summary.shortest_interval > summary.setup.dead_time)
    error('test:demo', 'an interspike interval of %g s is inside the dead time', summary.shortest_interval);
  end
  if ~(summary.neuron_spikes > 0 && summary.batch_agrees && summary.batch_spikes == summary.neuron_spikes)
    error('test:demo', 'neuron %d spikes, batch %d, agreeing %d', summary.neuron_spikes, ...
          summary.batch_spikes, summary.batch_agrees);
  end
  for part = {'vector strength', 'spikesum_batch over the same input: the same', 'Time taken', figure_file}
    if isempty(strfind(printed, part{1}))
      error('test:demo', 'the summary does not say "%s":\n%s', part{1}, printed);
    end
  end

  % Seeded generators: a second run reports the same numbers.
  evalc('second = spiking_demo(0.2, figure_file);');
  for field = {'generator_spikes', 'shortest_interval', 'neuron_input_spikes', 'neuron_spikes'}
    expect_equal(second.(field{1}), summary.(field{1}), ['a second run: ' field{1}]);
  end
end

% The circuit demo, short: cells that lock better than their inputs, a
% figure, a printed gain.
function check_circuit_demo()
  figure_file = [tempname() '.png'];
  remove_figure = onCleanup(@() delete(figure_file));
  printed = evalc('summary = circuit_demo(0.2, figure_file);');
  expect_png(figure_file);
  if ~(summary.gain > 1 && summary.cell_rate(end) > summary.cell_rate(1))
    error('test:demo', 'a gain in vector strength of %g, cell rates %s', summary.gain, mat2str(summary.cell_rate, 3));
  end
  if isempty(strfind(printed, 'gain in vector strength'))
    error('test:demo', 'the circuit summary gives no gain:\n%s', printed);
  end
end

% The sweep demo, short, on two workers: the serial run's results, a
% figure, rate-level functions that rise with level.
function check_sweep_demo()
  figure_file = [tempname() '.png'];
  remove_figure = onCleanup(@() delete(figure_file));
  printed = evalc('summary = sweep_demo(0.1, figure_file, 2);');
  expect_png(figure_file);
  if ~summary.identical
    error('test:demo', 'the sweep on workers differs from the serial run');
  end
  for curve = summary.curves
    if ~(curve.rate(end) > curve.rate(1) + 20 && numel(curve.levels) == 10)
      error('test:demo', '%s spont.: rates %s do not rise with level', curve.name, mat2str(curve.rate', 3));
    end
  end
  for part = {'times faster', 'equal the serial run', figure_file}
    if isempty(strfind(printed, part{1}))
      error('test:demo', 'the sweep summary does not say "%s":\n%s', part{1}, printed);
    end
  end
end
check_sweep_demo();

% Every block of MATLAB code in the README runs as it stands, in a scratch
% folder. Its addpath('build/plugins') names the default build, which this
% test does not use: the plug-ins under test are on the path already.
function run_snippet(code__)
  try
    evalc(code__);
  catch err
    error('test:readme', 'a README snippet failed: %s\n%s', err.message, code__);
  end
end

function restore_session(saved_path, folder, scratch)
  close all;
  path(saved_path);
  cd(folder);
  rmdir(scratch, 's');
end

function run_readme_snippets(readme_file)
  snippets = regexp(fileread(readme_file), '```matlab\n(.*?)```', 'tokens');
  if isempty(snippets)
    error('test:readme', 'the README holds no MATLAB code');
  end
  scratch = tempname();
  mkdir(scratch);
  saved_path = path();
  folder = pwd();
  restore = onCleanup(@() restore_session(saved_path, folder, scratch));
  cd(scratch);
  set(0, 'defaultfigurevisible', 'off');
  for k = 1:numel(snippets)
    run_snippet(strrep(snippets{k}{1}, 'addpath(''build/plugins'');', ''));
  end
end
