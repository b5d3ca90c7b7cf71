# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The shared controls' table in memory, with no window system (platform/null/): drawing is recorded and painted into an image through the shared painter, time passes only in
# waits and events are put in by tests (inject.h). The pictures are read from the source tree. No program: the screens' tests, the rules' tests and
# the conformance suite run over it. Built beside the Qt backend, or alone with
# -DKORVALEN_BACKEND=null, where nothing of Qt is needed; the music is FluidSynth's, as on Linux.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED fluidsynth)
set(KORVALEN_AUDIO fluidsynth)
list(APPEND KORVALEN_BUILT_BACKENDS null)
set(KORVALEN_HOST_SUITE ON)

function(korvalen_null_platform target)
  korvalen_add_platform_library(${target} CONTROLS SOURCES
    null/input.cpp null/paint.cpp null/pictures.cpp null/screen.cpp null/system.cpp null/display.h null/inject.h
    null/paint.h)
  target_compile_definitions(${target} PRIVATE KORVALEN_NULL_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
endfunction()

function(korvalen_null_conformance platform)
  add_executable(conformance_null conformance.cpp driver_null.cpp driver.h)
  target_link_libraries(conformance_null PRIVATE ${platform} korvalen_doctest)
  add_test(NAME conformance_null COMMAND conformance_null)
endfunction()
