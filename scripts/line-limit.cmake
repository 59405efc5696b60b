# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# Fails when FILE has more than LIMIT lines. The main window's unit builds the window and keeps
# its handlers short; a new feature goes into a unit of its own instead.
# usage: cmake -DFILE=path -DLIMIT=n -P scripts/line-limit.cmake
file(READ "${FILE}" text)
string(REGEX MATCHALL "\n" line_ends "${text}")
list(LENGTH line_ends lines)
if(lines GREATER LIMIT)
  message(FATAL_ERROR "${FILE} has ${lines} lines, more than ${LIMIT}: move the new feature into a unit of its own")
endif()
message(STATUS "${FILE}: ${lines} of at most ${LIMIT} lines")
