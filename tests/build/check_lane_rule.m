function check_lane_rule(tree)
% mdx_compile, copied into TREE (a copy of the lane fixture), builds every
% source there: each source's guards fail the build when it gets flags or
% defines that the lane rule does not give it. Only the closing load check
% may fail, since the fixture's plug-in is no command of the toolkit.
addpath(tree);
try
  mdx_compile(fullfile(tree, 'plugins'));
catch failure
  if ~strcmp(failure.identifier, 'mdx:compile:load')
    error('test:laneRule', 'mdx_compile did not build the lane fixture: %s', failure.message);
  end
  return;
end
error('test:laneRule', 'mdx_compile loaded commands that the lane fixture does not have');
end
