# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Where a new backend's build starts (platform/template/template.cpp says the rest): copy this file
# to cmake/backends/<name>.cmake and rename template to <name> throughout. Not a choice of
# KORVALEN_BACKEND: the Qt build compiles and links the template beside the program, so it follows
# the API (korvalen_template_check, in platform/CMakeLists.txt).

# TODO: find the toolkit (REQUIRED, so that a missing one is named) and say which synthesizer the
# music plays on: fluidsynth, mci or web (platform/audio/), or a new folder there.
set(KORVALEN_AUDIO fluidsynth)
list(APPEND KORVALEN_BUILT_BACKENDS template)

function(korvalen_template_platform target)
  # TODO: the backend's sources, relative to platform/, and its toolkit's libraries.
  korvalen_add_platform_library(${target} CONTROLS SOURCES template/template.cpp LIBRARIES)
endfunction()

function(korvalen_template_program target)
  # TODO: the program: shell/main.cpp, with the pictures built in as the toolkit embeds them.
  add_executable(${target} ${PROJECT_SOURCE_DIR}/shell/main.cpp)
endfunction()

function(korvalen_template_conformance platform)
  # TODO: the conformance suite over the backend's driver (tests/conformance/driver.h); add_test
  # when CTest can run it here, else a script that runs it where it can.
  add_executable(conformance_template conformance.cpp driver_template.cpp driver.h)
  target_link_libraries(conformance_template PRIVATE ${platform} korvalen_doctest)
endfunction()
