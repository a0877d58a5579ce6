# SPDX-License-Identifier: GPL-3.0-or-later
# The translations: po/<language>.po compiled into <build>/locale/<language>/LC_MESSAGES/tavlo.mo,
# where the programs find them when run in place, and installed under
# share/locale/<language>/LC_MESSAGES/tavlo.mo. The template of all marked texts is
# <build>/po/tavlo.pot (target tavlo-pot); `cmake --build <build> --target update-po` merges it
# into every po/*.po for the translators.
find_package(Gettext REQUIRED)
find_program(TAVLO_XGETTEXT xgettext REQUIRED)
find_program(TAVLO_MSGCMP msgcmp REQUIRED)

set(TAVLO_LOCALE_BUILD_DIR "${PROJECT_BINARY_DIR}/locale")
set(TAVLO_POT_FILE "${PROJECT_BINARY_DIR}/po/tavlo.pot")
file(GLOB TAVLO_PO_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/po/*.po")

set(catalogues "")
foreach(po IN LISTS TAVLO_PO_FILES)
    get_filename_component(language "${po}" NAME_WE)
    set(folder "${TAVLO_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES")
    add_custom_command(OUTPUT "${folder}/tavlo.mo"
                       COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
                       COMMAND "${GETTEXT_MSGFMT_EXECUTABLE}" --check -o "${folder}/tavlo.mo" "${po}"
                       DEPENDS "${po}"
                       COMMENT "Compiling the ${language} catalogue" VERBATIM)
    list(APPEND catalogues "${folder}/tavlo.mo")
    install(FILES "${folder}/tavlo.mo" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES")
endforeach()
add_custom_target(tavlo_translations ALL DEPENDS ${catalogues})
# Building one program alone (play.sh builds only the game) still gives it its catalogues.
foreach(program IN ITEMS tavlo tavlo-analyze tavlo-picture)
    if(TARGET ${program})
        add_dependencies(${program} tavlo_translations)
    endif()
endforeach()

file(GLOB_RECURSE marked_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp"
     "${PROJECT_SOURCE_DIR}/src/*.hpp" "${PROJECT_SOURCE_DIR}/tools/*.cpp")
add_custom_command(OUTPUT "${TAVLO_POT_FILE}"
                   COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                           "-DXGETTEXT=${TAVLO_XGETTEXT}" "-DOUTPUT=${TAVLO_POT_FILE}"
                           "-DVERSION=${PROJECT_VERSION}"
                           -P "${PROJECT_SOURCE_DIR}/cmake/make_pot.cmake"
                   DEPENDS ${marked_sources} "${PROJECT_SOURCE_DIR}/cmake/make_pot.cmake"
                   COMMENT "Extracting the marked texts into po/tavlo.pot" VERBATIM)
add_custom_target(tavlo-pot DEPENDS "${TAVLO_POT_FILE}")

set(merges "")
foreach(po IN LISTS TAVLO_PO_FILES)
    list(APPEND merges COMMAND "${GETTEXT_MSGMERGE_EXECUTABLE}" --quiet --update --backup=none
                               --no-wrap "${po}" "${TAVLO_POT_FILE}")
endforeach()
add_custom_target(update-po ${merges} DEPENDS "${TAVLO_POT_FILE}"
                  COMMENT "Merging po/tavlo.pot into every po/*.po" VERBATIM)
