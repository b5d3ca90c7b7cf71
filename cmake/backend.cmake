# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The choice of backend, by name. Each cmake/backends/<name>.cmake is included once, right after
# the project is set up, and
# - finds what the backend needs (an error names what is missing), sets KORVALEN_AUDIO to the
#   synthesizer its music plays on (a folder of platform/audio/) and appends its name to
#   KORVALEN_BUILT_BACKENDS; KORVALEN_HOST_SUITE ON means CTest runs the suite on this machine;
# - defines korvalen_<name>_platform(target): the platform library over its sources, made with
#   korvalen_add_platform_library (platform/CMakeLists.txt);
# - defines korvalen_<name>_program(target), the program, when the backend makes one;
# - defines korvalen_<name>_conformance(platform): the conformance suite over the backend's
#   driver, linked to the platform library;
# - may define korvalen_<name>_extras(): whatever else its build makes (checks only it runs,
#   benchmarks, packages).
# platform/template/ and cmake/backends/template.cmake are where a new backend starts.
set(KORVALEN_BACKENDS qt win32 web null)
if(EMSCRIPTEN)
  set(default_backend web)
elseif(WIN32)
  set(default_backend win32)
else()
  set(default_backend qt)
endif()
set(KORVALEN_BACKEND ${default_backend} CACHE STRING "The platform backend: qt, win32, web or null")
set_property(CACHE KORVALEN_BACKEND PROPERTY STRINGS ${KORVALEN_BACKENDS})
if(NOT KORVALEN_BACKEND IN_LIST KORVALEN_BACKENDS)
  list(JOIN KORVALEN_BACKENDS ", " names)
  message(FATAL_ERROR "KORVALEN_BACKEND is ${KORVALEN_BACKEND}: one of ${names} is wanted")
endif()
if(KORVALEN_BACKEND STREQUAL win32 AND NOT WIN32)
  message(FATAL_ERROR "The win32 backend is built for Windows: configure with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw.cmake")
elseif(KORVALEN_BACKEND STREQUAL web AND NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web backend is built with Emscripten: configure through emcmake (tools/build-web.sh)")
elseif(KORVALEN_BACKEND MATCHES "^(qt|null)$" AND (WIN32 OR EMSCRIPTEN))
  message(FATAL_ERROR "The ${KORVALEN_BACKEND} backend is built for Linux, not for ${CMAKE_SYSTEM_NAME}")
endif()
message(STATUS "Backend: ${KORVALEN_BACKEND}")

set(KORVALEN_BUILT_BACKENDS)
set(KORVALEN_HOST_SUITE OFF)

# The template backend compiles and links into a program of its own, never run, so it follows
# the API (the conformance suite is linked over it too, in tests/conformance/). The template's
# settings stay inside this function.
function(korvalen_template_check)
  include(${PROJECT_SOURCE_DIR}/cmake/backends/template.cmake)
  korvalen_template_platform(korvalen_platform_template)
  add_library(korvalen_app_template STATIC $<TARGET_OBJECTS:korvalen_app_objects>)
  target_link_libraries(korvalen_app_template PUBLIC korvalen_platform_template)
  korvalen_template_program(korvalen_template)
  target_link_libraries(korvalen_template PRIVATE korvalen_app_template)
endfunction()
