# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue check: every text marked in the sources is in each po/*.po with a translation
# (none missing, none untranslated, none fuzzy), and every translation passes msgfmt's checks
# of its format arguments and header.
#   cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<folder> -DXGETTEXT=... -DMSGFMT=... -DMSGCMP=... -P check_catalogues.cmake
set(pot "${WORK_DIR}/fresh.pot")
execute_process(COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${SOURCE_DIR}" "-DXGETTEXT=${XGETTEXT}"
                        "-DOUTPUT=${pot}" -P "${SOURCE_DIR}/cmake/make_pot.cmake"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the template could not be made from the sources")
endif()
file(GLOB catalogues "${SOURCE_DIR}/po/*.po")
if(NOT catalogues)
    message(FATAL_ERROR "no catalogues in ${SOURCE_DIR}/po")
endif()
set(failures "")
foreach(po IN LISTS catalogues)
    get_filename_component(name "${po}" NAME)
    # Without --use-untranslated and --use-fuzzy, msgcmp counts those as missing too.
    execute_process(COMMAND "${MSGCMP}" "${po}" "${pot}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(APPEND failures "${name} lacks texts of the sources (update it with "
                               "`cmake --build <build> --target update-po`):\n${output}\n")
    endif()
    execute_process(COMMAND "${MSGFMT}" --check --statistics -o /dev/null "${po}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR output MATCHES "fuzzy|untranslated")
        string(APPEND failures "${name}: ${output}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
