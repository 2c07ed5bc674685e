# Refuses a file of a layer that includes from a layer above it. Used two ways: included at
# configure time through forbid_includes(), and run with -P as a build step so that an
# include added later fails the build of that layer too.
#   FILES: the files to check; FORBIDDEN: a regular expression over the included name.
function(svnx_check_includes files forbidden)
  foreach(f IN LISTS files)
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(inc IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" name "${inc}")
      if(name MATCHES "${forbidden}")
        message(FATAL_ERROR "${f}: this layer may not include ${name}")
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FILES)
  string(REPLACE "|" ";" file_list "${FILES}")
  svnx_check_includes("${file_list}" "${FORBIDDEN}")
  # Not every generator makes the stamp's folder before the step runs.
  get_filename_component(stamp_dir ${STAMP} DIRECTORY)
  file(MAKE_DIRECTORY ${stamp_dir})
  file(TOUCH ${STAMP})
endif()
