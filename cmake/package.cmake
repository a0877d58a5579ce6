# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: tools/build_deb.sh configures a build with Debian's compiler flags
# (hardening included) and the Debian layout, then runs `cpack -G DEB` in it, which makes
# tavlo_<version>_<arch>.deb from the install rules.

set(CPACK_PACKAGE_NAME tavlo)
set(CPACK_PACKAGE_VENDOR "The Tavlo developers")
set(CPACK_PACKAGE_CONTACT "${TAVLO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nonogram puzzle game with an editor and a solver")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the game draws with are found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-freefont-ttf")
# The Japanese translation is drawn with a CJK font, found the same way.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack indents these paragraphs and marks
# the empty lines between them as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavlo is a game of nonograms, the paint-by-numbers logic puzzles: the
numbers beside each row and above each column give the runs of painted
cells in that line, and from them you work out the hidden picture.

It plays single-colour and multicolour puzzles with the mouse or the
keyboard, has an editor with drawing tools, a solver that tells whether a
puzzle has exactly one solution, a file browser with thumbnails and best
times, and keeps your progress. It reads and writes the puzzle file
formats of other programs: non, g, mk, nin and webpbn XML.

The package also holds tavlo-analyze, which runs the solver on puzzle
files from the command line, tavlo-picture, which turns pictures into
puzzles, and tavlo-generate, which makes new puzzles of a chosen size and
difficulty.")

# The tools are for puzzle authors and scripts, not games: they go to /usr/bin, which
# lintian questions in a package of the games section. Only the Debian layout has the file.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND TAVLO_BUILD_GAME)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME tavlo)
endif()
include(CPack)
