function find_plugins()
% The plug-ins of this repository's default build, unless some are already
% on the path.
if exist('mdx_step', 'file') == 3
  return;
end
built = fullfile(fileparts(demo_folder()), 'build', 'plugins');
if exist(built, 'dir')
  addpath(built);
end
if exist('mdx_step', 'file') ~= 3
  error('demo:noPlugins', ...
        'the plug-ins are not on the path: run scripts/demo.sh, or addpath the folder that holds them');
end
end
