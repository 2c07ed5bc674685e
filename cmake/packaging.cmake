# The Debian package: `cpack -G DEB` in the build folder makes svnx_<version>_<arch>.deb from
# the install rules. dpkg-shlibdeps finds the shared libraries' packages; the PDF renderer's
# font comes from fonts-dejavu-core. The binaries are stripped (the install rules give the
# program its password field back), and the script below adds what a Debian package carries
# in its documentation folder: the copyright file and the changelog, compressed manual pages.
set(SVNX_MAINTAINER "SVN Plus maintainers <svnx@example.org>"
    CACHE STRING "The maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME svnx)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SVNX_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SVNX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "teacher's gradebook for the terminal
SVN Plus keeps a teacher's class lists, marks and attendance. It runs
full-screen in a terminal of 80 x 50, driven entirely from the keyboard:
two spreadsheet screens of students and tests, weighted or total-marks
averages, letter grades, trends, class statistics and graphs, notes,
reports printed to a printer or as PDF files.

The companion command svnx-tool works on the same class files from scripts:
CSV and JSON in and out, and reports without the screen.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake)
set(CPACK_SVNX_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
include(CPack)
