# Reads NEWS.md, the one history of the releases, and makes from it what the metadata and the
# package need:
#   TAVLO_RELEASE_DATE         the date of the newest release (YYYY-MM-DD)
#   TAVLO_METAINFO_RELEASES    the <release> elements of the AppStream metadata
#   TAVLO_DEBIAN_CHANGELOG     the file holding the releases as a Debian changelog
# The newest release must be the project's version.

set(TAVLO_NEWS_FILE "${CMAKE_CURRENT_SOURCE_DIR}/NEWS.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TAVLO_NEWS_FILE}")
set(TAVLO_PACKAGE_MAINTAINER "The Tavlo developers <tavlo@tavlo.github.io>"
    CACHE STRING "The maintainer named in the Debian package and its changelog")

# The day of the week of a date, as "Mon".."Sun" (Zeller's congruence).
function(tavlo_weekday year month day out)
    if(month LESS 3)
        math(EXPR month "${month} + 12")
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR k "${year} % 100")
    math(EXPR j "${year} / 100")
    math(EXPR h "(${day} + (13 * (${month} + 1)) / 5 + ${k} + ${k} / 4 + ${j} / 4 + 5 * ${j}) % 7")
    set(names Sat Sun Mon Tue Wed Thu Fri)
    list(GET names ${h} name)
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(tavlo_xml_text text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${TAVLO_NEWS_FILE}" news_lines ENCODING UTF-8)
# Each release as version, date and its items; an item's continuation lines join it.
set(releases "")
set(current "")
foreach(line IN LISTS news_lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(current "${CMAKE_MATCH_1}")
        list(APPEND releases "${current}")
        set(release_${current}_date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
        set(release_${current}_ymd ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
        set(release_${current}_items "")
    elseif(line MATCHES "^## ")
        message(FATAL_ERROR "NEWS.md: a release heading reads \"## VERSION (YYYY-MM-DD)\", "
                            "not \"${line}\"")
    elseif(current AND line MATCHES "^- (.*)$")
        string(REPLACE "`" "" item "${CMAKE_MATCH_1}")
        list(APPEND release_${current}_items "${item}")
    elseif(current AND line MATCHES "^  +(.*)$")
        list(POP_BACK release_${current}_items item)
        string(REPLACE "`" "" more "${CMAKE_MATCH_1}")
        list(APPEND release_${current}_items "${item} ${more}")
    endif()
endforeach()

list(GET releases 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "NEWS.md's newest release is ${newest}, but the project's version is "
                        "${PROJECT_VERSION}: add the release to NEWS.md")
endif()
set(TAVLO_RELEASE_DATE "${release_${newest}_date}")

set(metainfo "")
set(changelog "")
foreach(version IN LISTS releases)
    string(APPEND metainfo "    <release version=\"${version}\" date=\"${release_${version}_date}\">\n"
                           "      <description>\n        <ul>\n")
    string(APPEND changelog "tavlo (${version}) unstable; urgency=medium\n\n")
    foreach(item IN LISTS release_${version}_items)
        tavlo_xml_text("${item}" xml_item)
        string(APPEND metainfo "          <li>${xml_item}</li>\n")
        # Debian wraps changelog entries at 80 columns: words are packed into lines of at
        # most 76 characters after the bullet's indent.
        string(REPLACE " " ";" words "${item}")
        set(entry_line "  *")
        foreach(word IN LISTS words)
            string(LENGTH "${entry_line} ${word}" length)
            if(length GREATER 78 AND NOT entry_line MATCHES "^ +\\*?$")
                string(APPEND changelog "${entry_line}\n")
                set(entry_line "   ")
            endif()
            string(APPEND entry_line " ${word}")
        endforeach()
        string(APPEND changelog "${entry_line}\n")
    endforeach()
    string(APPEND metainfo "        </ul>\n      </description>\n    </release>\n")
    list(GET release_${version}_ymd 0 year)
    list(GET release_${version}_ymd 1 month)
    list(GET release_${version}_ymd 2 day)
    math(EXPR month_number "${month}")
    math(EXPR day_number "${day}")
    tavlo_weekday(${year} ${month_number} ${day_number} weekday)
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR month_index "${month_number} - 1")
    list(GET month_names ${month_index} month_name)
    string(APPEND changelog "\n -- ${TAVLO_PACKAGE_MAINTAINER}  "
                            "${weekday}, ${day} ${month_name} ${year} 12:00:00 +0000\n\n")
endforeach()
string(REGEX REPLACE "\n+$" "\n" changelog "${changelog}")
string(REGEX REPLACE "\n$" "" TAVLO_METAINFO_RELEASES "${metainfo}")

set(TAVLO_DEBIAN_CHANGELOG "${CMAKE_CURRENT_BINARY_DIR}/package/changelog")
file(CONFIGURE OUTPUT "${TAVLO_DEBIAN_CHANGELOG}" CONTENT "${changelog}" @ONLY)
