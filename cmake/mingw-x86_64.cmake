# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles for 64-bit Windows (the Wine test on kernels without 32-bit support) with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(KORVALEN_MINGW_TRIPLET x86_64-w64-mingw32)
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
