# The toolkit's one version, from VERSION: NEWS.md has its heading with the
# release date, CITATION.cff names both, and mdx_version gives it from the
# built plug-ins.
include(${CMAKE_CURRENT_LIST_DIR}/octave_eval.cmake)
file(STRINGS ${SOURCE_DIR}/VERSION version LIMIT_COUNT 1)
string(REPLACE "." "[.]" version_pattern "${version}")

file(READ ${SOURCE_DIR}/NEWS.md news)
if(NOT news MATCHES "\n## ${version_pattern} \\(([0-9]+-[0-9]+-[0-9]+)\\)\n")
  message(FATAL_ERROR "NEWS.md has no heading '## ${version} (<release date>)'")
endif()
set(release_date ${CMAKE_MATCH_1})

file(READ ${SOURCE_DIR}/CITATION.cff citation)
foreach(field IN ITEMS "version: ${version}" "date-released: ${release_date}")
  string(FIND "${citation}" "\n${field}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "CITATION.cff does not say '${field}'")
  endif()
endforeach()

octave_eval("addpath('${PLUGIN_DIR}'); if ~strcmp(mdx_version(), '${version}'), error('test:version', 'mdx_version gives %s', mdx_version()); end"
  "mdx_version does not give ${version}")
