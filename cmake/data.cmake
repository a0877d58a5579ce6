# The data directory beside the tavlo binary, so the program runs straight from the build
# folder: images and default puzzles from the source tree, the two fonts from the system's
# GNU FreeFont package (never kept in the repository).

set(TAVLO_FONT_SOURCE_DIR "/usr/share/fonts/truetype/freefont"
    CACHE PATH "Folder holding FreeSans.ttf and FreeSansBold.ttf")
set(TAVLO_FONTS FreeSans.ttf FreeSansBold.ttf)
foreach(font IN LISTS TAVLO_FONTS)
    if(NOT EXISTS "${TAVLO_FONT_SOURCE_DIR}/${font}")
        message(FATAL_ERROR "${font} not found in ${TAVLO_FONT_SOURCE_DIR}; "
                            "install the fonts-freefont-ttf package or set TAVLO_FONT_SOURCE_DIR")
    endif()
endforeach()
list(TRANSFORM TAVLO_FONTS PREPEND "${TAVLO_FONT_SOURCE_DIR}/" OUTPUT_VARIABLE TAVLO_FONT_FILES)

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
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVLO_FONT_FILES}
            "${TAVLO_BUILD_DATA_DIR}/fonts"
    COMMENT "Updating the data directory in ${TAVLO_BUILD_DATA_DIR}"
    VERBATIM)
add_dependencies(tavlo tavlo_data)

# Draws the pictures of data/images; run by hand (cmake --build <dir> --target make-images,
# then the program with the destination folder as its argument).
if(EXISTS "${CMAKE_SOURCE_DIR}/tools/make_images.cpp")
    add_executable(make-images EXCLUDE_FROM_ALL tools/make_images.cpp)
    target_link_libraries(make-images PRIVATE PkgConfig::SDL2)
endif()
