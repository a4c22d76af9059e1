# The toolkit for the web: its layers compiled with emscripten for WebGL2
# (the gles3 backend alone, ZGL_NO_GL1) into one static library, the page's
# window and input (web/) beside it, and zk (zk::zk), which a sketch or the
# painter links to get both with the browser's link options.
#
#   zk_web_toolkit(ROOT DEPS)
#
# ROOT is the repository, DEPS tools/webdeps.sh's build-web/deps (zlib,
# libpng, FreeType, GLU's tessellator built for WebAssembly).
include_guard(GLOBAL)

# The images in the page: formats other than PNG decoded by the browser
# (web/imagecodecs.cpp in place of the desktop's shell/imagemagick.cpp, with
# web/pre/imagedecode.js run before main). Named here and nowhere else.
function(zk_web_image_sources root out_sources out_prejs)
  set(${out_sources} ${root}/web/imagecodecs.cpp PARENT_SCOPE)
  set(${out_prejs} ${root}/web/pre/imagedecode.js PARENT_SCOPE)
endfunction()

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

function(zk_web_toolkit root deps)
  # Every source of the layers but the desktop's window (GLUT), the offscreen
  # context (EGL), the picture saver's thread and the frame and video
  # writers (threads and processes); run() is the page's own.
  set(sources)
  foreach(folder zgl geom draw shell record output path gfx sim)
    file(GLOB found CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(REMOVE_ITEM sources
    ${root}/shell/glutwindow.cpp ${root}/shell/ZOffscreenContext.cpp
    ${root}/output/ZPictureSaver.cpp ${root}/output/ZFrameWriter.cpp
    ${root}/output/ZVideoWriter.cpp ${root}/shell/imagemagick.cpp)
  # What run() makes of RunSettings, shared with the desktop's run().
  list(APPEND sources ${root}/toolkit/runsettings.cpp)
  zk_web_image_sources(${root} image_sources image_prejs)

  set(includes ${root} ${deps}/include ${deps}/include/freetype2)
  add_library(zk_web STATIC ${sources} ${image_sources})
  # The page's shell: linked whole, since nothing in a sketch names the
  # functions the page's script calls.
  add_library(zk_webshell STATIC
    ${root}/web/window.cpp ${root}/web/canvas.cpp ${root}/web/input.cpp ${root}/web/page.cpp
    ${root}/web/view.cpp ${root}/web/run.cpp ${root}/web/picturesaver.cpp ${root}/web/rand.cpp)
  foreach(lib zk_web zk_webshell)
    target_include_directories(${lib} PUBLIC ${includes})
    target_compile_definitions(${lib} PUBLIC ZGL_NO_GL1)
    target_compile_options(${lib} PUBLIC -fexceptions PRIVATE -Wall -Wextra)
  endforeach()

  add_library(zk INTERFACE)
  target_link_libraries(zk INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zk_webshell>" zk_web
    ${deps}/lib/libglutess.a ${deps}/lib/libfreetype.a ${deps}/lib/libpng16.a ${deps}/lib/libz.a)
  target_link_options(zk INTERFACE
    -fexceptions
    -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
    --pre-js ${image_prejs})
  set_property(TARGET zk APPEND PROPERTY INTERFACE_LINK_DEPENDS ${image_prejs})
  add_library(zk::zk ALIAS zk)
endfunction()
