# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
# The Qt the Windows program links statically: Core, Gui, Widgets, PrintSupport and Test from
# Debian's qt6-base source, and nothing it does not use. Read by cmake -C when Qt is configured; a change here makes
# scripts/build-windows.sh build Qt anew (the cache is keyed by this file).
set(BUILD_SHARED_LIBS OFF CACHE BOOL "one rectarrays.exe, no Qt DLL beside it")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
set(QT_BUILD_BENCHMARKS OFF CACHE BOOL "")
set(FEATURE_network OFF CACHE BOOL "the program reads and writes no network")
set(FEATURE_sql OFF CACHE BOOL "no database")
set(FEATURE_printsupport ON CACHE BOOL "the matrix and its results are printed (Ctrl+P)")
set(FEATURE_concurrent OFF CACHE BOOL "one user-interface thread")
set(FEATURE_xml OFF CACHE BOOL "no XML is read")
set(FEATURE_dbus OFF CACHE BOOL "Windows has no D-Bus")
set(FEATURE_opengl OFF CACHE BOOL "widgets draw without OpenGL")
set(INPUT_opengl no CACHE STRING "else the Windows platform plugin keeps dynamic OpenGL, which fails to build without it")
set(FEATURE_vulkan OFF CACHE BOOL "no 3D drawing")
set(FEATURE_tabletevent OFF CACHE BOOL "Debian's source lacks src/3rdparty/wintab, which tablet support needs")
set(FEATURE_sql_sqlite OFF CACHE BOOL "no database")
set(FEATURE_testlib_selfcover OFF CACHE BOOL "")
