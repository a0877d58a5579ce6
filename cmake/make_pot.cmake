# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts every marked text of the sources into a catalogue template:
#   cmake -DSOURCE_DIR=<tree> -DXGETTEXT=<xgettext> -DOUTPUT=<file.pot> [-DVERSION=<v>] -P make_pot.cmake
# The sources are the program's and the tools' C++ files; the keywords are the calls of
# src/text/translate.hpp. Used by the build's tavlo-pot target and by the catalogue test, so
# that both read the code the same way.
foreach(variable IN ITEMS SOURCE_DIR XGETTEXT OUTPUT)
    if(NOT ${variable})
        message(FATAL_ERROR "make_pot.cmake needs -D${variable}=...")
    endif()
endforeach()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.hpp"
     "${SOURCE_DIR}/tools/*.cpp")
list(SORT sources)
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
execute_process(
    COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
            --keyword --keyword=tr --keyword=tr_noop --keyword=tr_plural:1,2
            --keyword=tr_context:1c,2 --add-location=file --package-name=Tavlo
            "--package-version=${VERSION}" --msgid-bugs-address=https://github.com/tavlo/tavlo/issues
            --copyright-holder=The\ Tavlo\ developers --force-po -o "${OUTPUT}" ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "xgettext failed (${status})")
endif()
