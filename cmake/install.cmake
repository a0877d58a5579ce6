# cmake --install <build> [--prefix <dir>]: the program, its data directory (found at run time
# through TAVLO_INSTALL_DATA_DIR, fixed at configure time from the prefix), a desktop entry
# and the icon.

install(TARGETS tavlo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/images" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/puzzles" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo"
        OPTIONAL)
install(FILES ${TAVLO_FONT_FILES} DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo/fonts")
install(FILES "${CMAKE_SOURCE_DIR}/data/tavlo.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/data/images/tavlo.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps")
