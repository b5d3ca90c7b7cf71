# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser, built with Emscripten (platform/web/): the shared controls' table filled over one
# canvas drawn through web/library.js;
# waits yield to the page through Asyncify, so a round waits inside its click as on the other
# backends. The music through js-synthesizer (FluidSynth for the web). The page is tested in
# headless Chromium (tests/web/), outside CTest; so is the conformance suite
# (tests/conformance_web.sh). tools/build-web.sh writes the site.

# C++ exceptions carry the player's error messages: caught, not aborting.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(KORVALEN_AUDIO web)
list(APPEND KORVALEN_BUILT_BACKENDS web)

# The pictures are embedded in the program; the tunes and the SoundFont are fetched beside the page.
function(korvalen_web_embed_assets target)
  set(options)
  foreach(asset ${PLATFORM_ASSETS})
    if(NOT asset MATCHES "\\.ico$")
      list(APPEND options "--embed-file=${PROJECT_SOURCE_DIR}/assets/${asset}@/assets/${asset}")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE ${options})
endfunction()

function(korvalen_web_platform target)
  korvalen_add_platform_library(${target} CONTROLS SOURCES
    web/announce.cpp web/backend.cpp web/backend.h web/paint.cpp web/paint.h web/pictures.cpp web/probe.cpp
    web/run.cpp web/twin.cpp web/twin.h)
  set(web ${PROJECT_SOURCE_DIR}/platform/web)
  set(music ${PROJECT_SOURCE_DIR}/platform/audio/web/music.js)
  set(asyncify_imports kv_wait kv_fetch kv_musicPlay)
  list(JOIN asyncify_imports "," asyncify_imports)
  target_link_options(${target} INTERFACE
    "SHELL:--js-library ${web}/library.js"
    "SHELL:--js-library ${web}/twin.js"
    "SHELL:--js-library ${music}"
    -sASYNCIFY "-sASYNCIFY_IMPORTS=[${asyncify_imports}]" -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8]
    # Not the global Module: FluidSynth for the web, loaded beside it for the music, takes that one.
    -sMODULARIZE -sEXPORT_NAME=createKorvalen
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_korvalen_focus,_korvalen_text,_korvalen_shownScreens,_korvalen_paint,_korvalen_twin]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[kv_musicInit]")
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${web}/library.js ${web}/twin.js ${music})
endfunction()

# The page's program: korvalen.js and korvalen.wasm, loaded by platform/web/index.html.
function(korvalen_web_program target)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/shell/main.cpp)
  korvalen_web_embed_assets(${target})
endfunction()

# Built only when asked for, so the page's own build does not wait for it; the pictures embedded
# as in the page's program.
function(korvalen_web_conformance platform)
  add_executable(conformance_web EXCLUDE_FROM_ALL conformance.cpp driver_web.cpp driver.h)
  target_link_libraries(conformance_web PRIVATE ${platform} korvalen_doctest)
  korvalen_web_embed_assets(conformance_web)
endfunction()
