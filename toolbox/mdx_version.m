function version = mdx_version()
%MDX_VERSION  The version of the spiking elements toolkit.
%   VERSION = MDX_VERSION() returns the version of the plug-ins beside this
%   file as a character vector, such as '0.2.0'. Every build (CMake,
%   mdx_compile, the Octave package) puts the toolkit's file VERSION beside
%   the plug-ins, and the Python package's spiking_elements.__version__ is
%   read from the same file.
%
%   Example:
%     fprintf('spiking_elements %s\n', mdx_version());
%
%   Errors:
%     mdx:version:missing  no readable file VERSION beside this function

file = fullfile(fileparts(mfilename('fullpath')), 'VERSION');
handle = fopen(file, 'r');
if handle < 0
  error('mdx:version:missing', 'no version file %s (every build puts one beside the plug-ins)', file);
end
version = strtrim(fgetl(handle));
fclose(handle);
end

%!test
%! assert (! isempty (regexp (mdx_version (), '^[0-9]+\.[0-9]+\.[0-9]+$', 'once')));
%!test
%! ## Installed as a package, its DESCRIPTION carries the same version.
%! installed = pkg ('list', 'spiking_elements');
%! if (! isempty (installed))
%!   assert (installed{1}.version, mdx_version ());
%! endif
