# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=<dir> -DDESTINATION=<dir> -P copy_if_present.cmake
# Copies a folder's contents when the folder exists; a missing folder is not an error.
if(EXISTS "${SOURCE}")
    file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
endif()
