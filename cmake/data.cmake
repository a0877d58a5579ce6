# The data directory beside the tavlo binary, so the program runs straight from the build
# folder: images and default puzzles from the source tree, the two fonts copied from the
# system's GNU FreeFont package when it is there (never kept in the repository). An installed
# copy has no fonts of its own and asks fontconfig for them at run time.

# Where the system keeps FreeFont differs between distributions: ask fontconfig, then look
# in the folders the packages use.
if(NOT TAVLO_FONT_SOURCE_DIR)
    find_program(TAVLO_FC_MATCH fc-match)
    if(TAVLO_FC_MATCH)
        execute_process(COMMAND "${TAVLO_FC_MATCH}" -f "%{file}" "FreeSans:style=Regular"
                        OUTPUT_VARIABLE matched_font ERROR_QUIET)
        get_filename_component(matched_name "${matched_font}" NAME)
        if(matched_name STREQUAL "FreeSans.ttf")
            get_filename_component(matched_folder "${matched_font}" DIRECTORY)
        endif()
    endif()
    if(NOT matched_folder)
        find_path(matched_folder FreeSans.ttf NO_CACHE
                  PATHS /usr/share/fonts /usr/local/share/fonts
                  PATH_SUFFIXES truetype/freefont gnu-free freefont TTF)
    endif()
    set(TAVLO_FONT_SOURCE_DIR "${matched_folder}"
        CACHE PATH "Folder holding FreeSans.ttf and FreeSansBold.ttf")
endif()
# Without the fonts here the program asks fontconfig for them at run time, as an installed
# copy does.
set(TAVLO_FONTS FreeSans.ttf FreeSansBold.ttf)
set(TAVLO_FONT_FILES "")
foreach(font IN LISTS TAVLO_FONTS)
    if(EXISTS "${TAVLO_FONT_SOURCE_DIR}/${font}")
        list(APPEND TAVLO_FONT_FILES "${TAVLO_FONT_SOURCE_DIR}/${font}")
    else()
        message(STATUS "${font} not found (install fonts-freefont-ttf or set "
                       "TAVLO_FONT_SOURCE_DIR): the game will look for it through fontconfig")
    endif()
endforeach()
if(TAVLO_FONT_FILES)
    set(copy_fonts COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVLO_FONT_FILES}
                           "${CMAKE_BINARY_DIR}/fonts")
endif()

set(TAVLO_BUILD_DATA_DIR "${CMAKE_BINARY_DIR}")

# Copied on every build so that new or changed pictures and puzzles are picked up without
# re-running CMake; the copies are cheap next to compiling.
add_custom_target(tavlo_data ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory
            "${TAVLO_BUILD_DATA_DIR}/images" "${TAVLO_BUILD_DATA_DIR}/fonts"
            "${TAVLO_BUILD_DATA_DIR}/puzzles"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/data/images"
            "${TAVLO_BUILD_DATA_DIR}/images"
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${CMAKE_SOURCE_DIR}/data/puzzles"
            "-DDESTINATION=${TAVLO_BUILD_DATA_DIR}/puzzles"
            -P "${CMAKE_SOURCE_DIR}/cmake/copy_if_present.cmake"
    ${copy_fonts}
    COMMENT "Updating the data directory in ${TAVLO_BUILD_DATA_DIR}"
    VERBATIM)
add_dependencies(tavlo tavlo_data)

# Draws the pictures of data/images and the icons of data/icons; run by hand (cmake --build
# <dir> --target make-images, then the program with the two destination folders).
if(EXISTS "${CMAKE_SOURCE_DIR}/tools/make_images.cpp")
    add_executable(make-images EXCLUDE_FROM_ALL tools/make_images.cpp)
    target_link_libraries(make-images PRIVATE PkgConfig::SDL2)
    target_compile_definitions(make-images PRIVATE TAVLO_APP_ID="${TAVLO_APP_ID}")
endif()
