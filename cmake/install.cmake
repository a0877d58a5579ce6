# cmake --install <build> [--prefix <dir>]: the game, the data directory (found at run time
# through TAVLO_INSTALL_DATA_DIR, fixed at configure time from the prefix), the desktop entry,
# the MIME types of the puzzle files, the AppStream metadata and the icons. The tools, the
# manual pages and the documents are in install_common.cmake.
# The fonts are not installed: the program finds the system's FreeSans through fontconfig.

# Debian keeps games in /usr/games: packagers there set TAVLO_GAME_BINDIR to games.
set(TAVLO_GAME_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING "Where the game binary is installed")
install(TARGETS tavlo RUNTIME DESTINATION "${TAVLO_GAME_BINDIR}")

install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/images" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/puzzles" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo"
        OPTIONAL)

install(FILES "${CMAKE_SOURCE_DIR}/data/${TAVLO_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/data/${TAVLO_APP_ID}.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/icons/hicolor"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# The AppStream metadata, with the releases of NEWS.md, the window's minimum size from the
# code and screenshots from the release's tag in the repository.
file(STRINGS "${PROJECT_SOURCE_DIR}/src/app/window_state.hpp" window_minimum
     REGEX "static constexpr int minimum_(width|height) = [0-9]+;")
string(REGEX REPLACE ".*minimum_width = ([0-9]+).*" "\\1" TAVLO_WINDOW_MIN_WIDTH "${window_minimum}")
string(REGEX REPLACE ".*minimum_height = ([0-9]+).*" "\\1" TAVLO_WINDOW_MIN_HEIGHT "${window_minimum}")
if(NOT TAVLO_WINDOW_MIN_WIDTH MATCHES "^[0-9]+$" OR NOT TAVLO_WINDOW_MIN_HEIGHT MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The window's minimum size was not found in src/app/window_state.hpp")
endif()
set(TAVLO_SCREENSHOT_BASE_URL
    "https://raw.githubusercontent.com/tavlo/tavlo/v${PROJECT_VERSION}/data/screenshots")
set(TAVLO_METAINFO_FILE "${PROJECT_BINARY_DIR}/generated/${TAVLO_APP_ID}.metainfo.xml")
configure_file("${PROJECT_SOURCE_DIR}/data/${TAVLO_APP_ID}.metainfo.xml.in" "${TAVLO_METAINFO_FILE}" @ONLY)
install(FILES "${TAVLO_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
