# pkg uninstall removes every folder that pkg install made.
include(${CMAKE_CURRENT_LIST_DIR}/octave_eval.cmake)
octave_eval(
  "pkg('local_list', '${SCRATCH_DIR}/octave_packages'); installed = pkg('list'); mine = installed(cellfun(@(p) strcmp(p.name, 'spiking_elements'), installed)); if numel(mine) ~= 1, error('test:package', 'spiking_elements is not installed'); end; pkg('load', 'spiking_elements'); pkg('uninstall', 'spiking_elements'); left = {mine{1}.dir, mine{1}.archprefix}; left = left(cellfun(@(d) exist(d, 'dir') ~= 0, left)); if ~isempty(left), error('test:package', 'pkg uninstall left %s', strjoin(left, ', ')); end; if exist('mdx_step') ~= 0, error('test:package', 'mdx_step is still found after pkg uninstall'); end"
  "pkg uninstall failed")
