# How a program for the web links on the toolkit for the web, in the
# toolkit's own build and in a project that finds the installed toolkit for
# the web (zkConfig.cmake of that install includes this file).
include_guard(GLOBAL)

# Emscripten's platform files name no way to link an archive whole; its
# linker (wasm-ld) takes the usual flags. Cached, so that every folder of
# the build (a project that adds this one too) links with them.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive" CACHE INTERNAL "")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE CACHE INTERNAL "")

# Debian's emscripten runs node on its JavaScript optimizer, which needs
# the acorn module from Debian's node folder: every link is given it.
if(EXISTS /usr/share/nodejs/acorn AND NOT DEFINED ENV{NODE_PATH})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    CACHE INTERNAL "")
endif()
