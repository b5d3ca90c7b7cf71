# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles for Windows with Debian's MinGW-w64. KORVALEN_MINGW_ARCH (a cache variable, or
# the environment variable of that name) is i686, 32-bit Windows (g++-mingw-w64-i686), or x86_64,
# 64-bit Windows (g++-mingw-w64-x86-64), for the Wine test on kernels without 32-bit support.
if(NOT KORVALEN_MINGW_ARCH)
  set(KORVALEN_MINGW_ARCH "$ENV{KORVALEN_MINGW_ARCH}")
endif()
if(NOT KORVALEN_MINGW_ARCH)
  set(KORVALEN_MINGW_ARCH i686)
endif()
set(KORVALEN_MINGW_ARCH ${KORVALEN_MINGW_ARCH} CACHE STRING "MinGW-w64 target: i686 or x86_64")
# Checks the compiler runs in projects of their own, which see only the variables listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVALEN_MINGW_ARCH)
if(KORVALEN_MINGW_ARCH STREQUAL i686)
  set(CMAKE_SYSTEM_PROCESSOR x86)
elseif(KORVALEN_MINGW_ARCH STREQUAL x86_64)
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
  message(FATAL_ERROR "KORVALEN_MINGW_ARCH is ${KORVALEN_MINGW_ARCH}: i686 or x86_64 is wanted")
endif()
set(CMAKE_SYSTEM_NAME Windows)

set(KORVALEN_MINGW_TRIPLET ${KORVALEN_MINGW_ARCH}-w64-mingw32)
# The POSIX thread model is needed for std::thread and friends in libstdc++.
find_program(CMAKE_C_COMPILER NAMES ${KORVALEN_MINGW_TRIPLET}-gcc-posix ${KORVALEN_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${KORVALEN_MINGW_TRIPLET}-g++-posix ${KORVALEN_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KORVALEN_MINGW_TRIPLET}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${KORVALEN_MINGW_TRIPLET})
# Prefix where tools/build-windows.sh installs libjpeg for this target.
if(DEFINED ENV{KORVALEN_MINGW_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{KORVALEN_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
