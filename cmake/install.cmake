# cmake --install <build> [--prefix <dir>]: the programs, the data directory (found at run time
# through TAVLO_INSTALL_DATA_DIR, fixed at configure time from the prefix), the desktop entry,
# the MIME types of the puzzle files, the AppStream metadata, the icons and the manual pages.
# The fonts are not installed: the program finds the system's FreeSans through fontconfig.

# Debian keeps games in /usr/games: packagers there set TAVLO_GAME_BINDIR to games.
set(TAVLO_GAME_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING "Where the game binary is installed")
install(TARGETS tavlo RUNTIME DESTINATION "${TAVLO_GAME_BINDIR}")
foreach(tool IN ITEMS tavlo-analyze picture-to-puzzle)
    if(TARGET ${tool})
        install(TARGETS ${tool} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    endif()
endforeach()

install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/images" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/puzzles" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo"
        OPTIONAL)

install(FILES "${CMAKE_SOURCE_DIR}/data/${TAVLO_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/data/${TAVLO_APP_ID}.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(FILES "${CMAKE_SOURCE_DIR}/data/${TAVLO_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/icons/hicolor"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

install(FILES "${CMAKE_SOURCE_DIR}/man/tavlo.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/man/tavlo-analyze.1" "${CMAKE_SOURCE_DIR}/man/picture-to-puzzle.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
