# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The plain Win32 API (platform/win32/: GDI, user32, comctl32), cross-built with MinGW-w64
# (cmake/mingw.cmake); the music through the system's MCI sequencer. Tested under Wine, outside
# CTest: tests/conformance_wine.sh and tests/e2e_wine.sh.
enable_language(RC)
# C for the screen reader's test client (korvalen_win32_extras).
enable_language(C)
# Resource files name the assets by paths from the source root and include what the build writes.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}")
set(KORVALEN_WIN32_DEFINITIONS UNICODE _UNICODE WINVER=0x0A00 _WIN32_WINNT=0x0A00)
set(KORVALEN_AUDIO mci)
list(APPEND KORVALEN_BUILT_BACKENDS win32)
# On i686 a member function is called by thiscall and a free one by cdecl, yet GCC 12's
# identical code folding merges the two when their bodies match (a local class's canTakeFocus
# and a lambda's invoker in controls/screen.cpp): the virtual call then lands in the free
# function, which reads its argument from the wrong place. Set here, not in the toolchain's
# initial flags, so a build folder configured before takes it too.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-ipa-icf>)
endif()

function(korvalen_win32_platform target)
  # The pictures are RCDATA resources of the .exe named by their file names, the icon is
  # MAINICON: win32/resources.rc includes the entries written here.
  set(rc "// Written by cmake/backends/win32.cmake from PLATFORM_ASSETS.\n")
  set(asset_files)
  foreach(asset ${PLATFORM_ASSETS})
    if(asset MATCHES "\\.ico$")
      string(APPEND rc "MAINICON ICON \"assets/${asset}\"\n")
    else()
      string(APPEND rc "${asset} RCDATA \"assets/${asset}\"\n")
    endif()
    list(APPEND asset_files ${PROJECT_SOURCE_DIR}/assets/${asset})
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/korvalen_assets.rc CONTENT "${rc}")
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/win32/resources.rc DIRECTORY ${PROJECT_SOURCE_DIR}
    APPEND PROPERTY OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/korvalen_assets.rc ${asset_files})
  korvalen_add_platform_library(${target} CONTROLS SOURCES
    win32/accessibletree.cpp win32/accessibletree.h win32/announce.cpp win32/backend.cpp win32/beep.cpp
    win32/errorbox.cpp win32/eventdispatch.cpp win32/keyboardlayout.cpp win32/lookpainter.cpp win32/lookpainter.h
    win32/native.cpp win32/native.h win32/nativeedit.cpp win32/nativeedit.h win32/pictures.cpp win32/run.cpp
    win32/screenwindow.cpp win32/screenwindow.h win32/tickcounter.cpp
    LIBRARIES comctl32 gdi32 ole32 user32 winmm)
  target_compile_definitions(${target} PRIVATE ${KORVALEN_WIN32_DEFINITIONS})
endfunction()

# The pictures, icon and manifest are resources inside the .exe; the C++ run-time is linked in.
# The version resource takes the project version.
function(korvalen_win32_program target)
  set(KORVALEN_VERSION_MINOR 0${PROJECT_VERSION_MINOR})
  set(KORVALEN_VERSION_PATCH 0${PROJECT_VERSION_PATCH})
  math(EXPR KORVALEN_VERSION_MINOR "${KORVALEN_VERSION_MINOR}")
  math(EXPR KORVALEN_VERSION_PATCH "${KORVALEN_VERSION_PATCH}")
  set(KORVALEN_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${KORVALEN_VERSION_MINOR}.${KORVALEN_VERSION_PATCH}")
  configure_file(${PROJECT_SOURCE_DIR}/platform/win32/version.h.in ${PROJECT_BINARY_DIR}/korvalen_version.h @ONLY)
  set(resources ${PROJECT_SOURCE_DIR}/platform/win32/resources.rc)
  add_executable(${target} WIN32 ${PROJECT_SOURCE_DIR}/shell/main.cpp ${resources})
  set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS
    ${PROJECT_SOURCE_DIR}/platform/win32/korvalen.manifest ${PROJECT_BINARY_DIR}/korvalen_version.h)
  # tools/build-windows.sh reads the version for the installer.
  file(WRITE ${PROJECT_BINARY_DIR}/version.txt "${KORVALEN_VERSION_TEXT}\n")
  target_link_options(${target} PRIVATE -static)
endfunction()

# Run under Wine by tests/conformance_wine.sh.
function(korvalen_win32_conformance platform)
  add_executable(conformance_win32 conformance.cpp driver_win32.cpp driver.h
    ${PROJECT_SOURCE_DIR}/platform/win32/resources.rc)
  target_link_libraries(conformance_win32 PRIVATE ${platform} korvalen_doctest comctl32 winmm)
  target_compile_definitions(conformance_win32 PRIVATE ${KORVALEN_WIN32_DEFINITIONS})
  target_link_options(conformance_win32 PRIVATE -static)
endfunction()

# A console program of the checks only Windows can run, under Wine by tests/e2e_wine_install.sh.
function(korvalen_win32_extras)
  add_executable(korvalen_win32checks ${PROJECT_SOURCE_DIR}/tests/wine/win32checks.cpp)
  target_link_libraries(korvalen_win32checks PRIVATE korvalen_platform)
  target_compile_definitions(korvalen_win32checks PRIVATE ${KORVALEN_WIN32_DEFINITIONS})
  target_link_options(korvalen_win32checks PRIVATE -static)
  # What a screen reader hears: name and live region changes read through IAccessible.
  add_executable(korvalen_a11yclient ${PROJECT_SOURCE_DIR}/tests/wine/a11yclient.c)
  target_link_libraries(korvalen_a11yclient PRIVATE oleacc ole32 oleaut32 shell32 uuid)
  target_link_options(korvalen_a11yclient PRIVATE -static)
endfunction()
