# Run by CPack on the staged files before it makes the Debian package: the manual pages are
# compressed, the documentation folder gets the copyright file and the changelog, and lintian
# gets the package's overrides.
set(stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${stage}/bin")
  message(FATAL_ERROR "no staged files under ${stage}")
endif()
set(doc "${stage}/share/doc/svnx")

function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

file(GLOB pages "${stage}/share/man/man1/*.1")
foreach(page IN LISTS pages)
  compress("${page}")
endforeach()
file(COPY "${CPACK_SVNX_PACKAGING_DIR}/copyright" "${CPACK_SVNX_PACKAGING_DIR}/changelog"
     DESTINATION "${doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress("${doc}/changelog")
file(MAKE_DIRECTORY "${stage}/share/lintian/overrides")
file(COPY_FILE "${CPACK_SVNX_PACKAGING_DIR}/lintian-overrides"
     "${stage}/share/lintian/overrides/svnx")
file(CHMOD "${stage}/share/lintian/overrides/svnx" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
     WORLD_READ)
