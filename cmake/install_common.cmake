# What is installed with or without the game: the tools, the manual pages of the programs
# that are built, and the documents a package carries (the machine-readable copyright and
# the changelog made from NEWS.md).

foreach(tool IN ITEMS tavlo-analyze tavlo-picture tavlo-generate)
    if(TARGET ${tool})
        install(TARGETS ${tool} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    endif()
endforeach()

# The manual pages are made from man/<page>.in with the version, the release date and the
# data directory of this build, then compressed as Debian and most systems keep them.
find_program(TAVLO_GZIP gzip)
set(pages "")
if(TARGET tavlo)
    list(APPEND pages tavlo.6)
endif()
foreach(tool IN ITEMS tavlo-analyze tavlo-picture tavlo-generate)
    if(TARGET ${tool} AND EXISTS "${PROJECT_SOURCE_DIR}/man/${tool}.1.in")
        list(APPEND pages ${tool}.1)
    endif()
endforeach()
set(TAVLO_MANUAL_PAGES "")
set(compressed_pages "")
foreach(page IN LISTS pages)
    set(made "${PROJECT_BINARY_DIR}/man/${page}")
    configure_file("${PROJECT_SOURCE_DIR}/man/${page}.in" "${made}" @ONLY)
    list(APPEND TAVLO_MANUAL_PAGES "${made}")
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section "${page}")
    if(TAVLO_GZIP)
        add_custom_command(OUTPUT "${made}.gz"
                           COMMAND "${TAVLO_GZIP}" -9 -n -f -k "${made}"
                           DEPENDS "${made}" VERBATIM)
        list(APPEND compressed_pages "${made}.gz")
        install(FILES "${made}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
    else()
        install(FILES "${made}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
    endif()
endforeach()

set(doc_files "${PROJECT_SOURCE_DIR}/packaging/copyright")
if(TAVLO_GZIP)
    set(changelog_gz "${PROJECT_BINARY_DIR}/package/changelog.gz")
    add_custom_command(OUTPUT "${changelog_gz}"
                       COMMAND "${TAVLO_GZIP}" -9 -n -f -k "${TAVLO_DEBIAN_CHANGELOG}"
                       DEPENDS "${TAVLO_DEBIAN_CHANGELOG}" VERBATIM)
    list(APPEND compressed_pages "${changelog_gz}")
    list(APPEND doc_files "${changelog_gz}")
else()
    list(APPEND doc_files "${TAVLO_DEBIAN_CHANGELOG}")
endif()
add_custom_target(tavlo_compressed_documents ALL DEPENDS ${compressed_pages})
install(FILES ${doc_files} DESTINATION "${CMAKE_INSTALL_DOCDIR}")
