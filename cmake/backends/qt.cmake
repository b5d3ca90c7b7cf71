# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt 6 Widgets on Linux, X11 and Wayland (platform/qt/); the music through FluidSynth. The null
# backend is built beside it for the fast tests, and CTest runs the whole suite here.
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus Test)
find_package(PkgConfig REQUIRED)
# fontconfig to read the font configuration on a thread while the display connects.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# libX11 to follow the keyboard layout through the X keyboard extension; on Wayland, the client
# library and xkbcommon on Qt's own display connection, which Qt's private platform interface
# hands out.
find_package(X11 REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client xkbcommon)

# FluidSynth's headers (the library is opened at run time), for the music and the tests.
pkg_check_modules(FLUIDSYNTH REQUIRED fluidsynth)
set(KORVALEN_AUDIO fluidsynth)
option(KORVALEN_BENCH "Build the benchmark programs in bench/" ON)
list(APPEND KORVALEN_BUILT_BACKENDS qt)
set(KORVALEN_HOST_SUITE ON)
include(${CMAKE_CURRENT_LIST_DIR}/null.cmake)

function(korvalen_qt_platform target)
  korvalen_add_platform_library(${target} CONTROLS SOURCES
    qt/accessible.cpp qt/accessible.h qt/afterfirstpaint.h qt/announce.cpp qt/backend.cpp qt/beep.cpp qt/convert.h
    qt/display.cpp qt/display.h qt/errorbox.cpp qt/errorboxinside.h qt/eventdispatch.cpp qt/fonts.cpp qt/fonts.h
    qt/keyboardlayout.cpp qt/lookpainter.cpp qt/lookpainter.h qt/native.h qt/nativeedit.cpp qt/nativeedit.h
    qt/pictures.cpp qt/resources.h qt/run.cpp qt/screenwindow.cpp qt/screenwindow.h qt/tickcounter.cpp
    qt/waylandlayout.cpp qt/waylandlayout.h
    LIBRARIES Qt6::Widgets Qt6::GuiPrivate Qt6::DBus PkgConfig::FONTCONFIG X11::X11 PkgConfig::WAYLAND)
  # The pictures compiled in as Qt resources. A resource list rather than a resource target:
  # the target would hand Qt's include path on to everything that links the platform.
  set(qrc "<RCC><qresource prefix=\"/\">\n")
  foreach(asset ${PLATFORM_ASSETS})
    string(APPEND qrc "<file alias=\"${asset}\">${PROJECT_SOURCE_DIR}/assets/${asset}</file>\n")
  endforeach()
  string(APPEND qrc "</qresource></RCC>\n")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/assets.qrc CONTENT "${qrc}")
  qt_add_resources(asset_sources ${CMAKE_CURRENT_BINARY_DIR}/assets.qrc)
  target_sources(${target} PRIVATE ${asset_sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

function(korvalen_qt_program target)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/shell/main.cpp)
endfunction()

# Offscreen, run by CTest.
function(korvalen_qt_conformance platform)
  add_executable(conformance_qt conformance.cpp driver_qt.cpp driver.h)
  target_link_libraries(conformance_qt PRIVATE ${platform} korvalen_doctest Qt6::Widgets Qt6::Test)
  add_test(NAME conformance_qt COMMAND conformance_qt)
  set_tests_properties(conformance_qt PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false" TIMEOUT 120)
endfunction()

# The benchmarks and the installation with the Debian package.
function(korvalen_qt_extras)
  if(KORVALEN_BENCH)
    add_subdirectory(${PROJECT_SOURCE_DIR}/bench ${PROJECT_BINARY_DIR}/bench)
  endif()
  add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)
endfunction()
