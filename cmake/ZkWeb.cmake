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

include(${CMAKE_CURRENT_LIST_DIR}/ZkWebLink.cmake)
include(GNUInstallDirs)

# The libraries of tools/webdeps.sh the toolkit links, in link order.
set(ZK_WEB_DEP_ARCHIVES libglutess.a libfreetype.a libpng16.a libz.a)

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

  # Installed (cmake/ZkWebInstall.cmake): the headers under include/zk,
  # FreeType's (which gfx/ZelkFont.h includes) under include/zk/freetype2,
  # the libraries of tools/webdeps.sh in lib/zk, the pre-js file in
  # share/zk/web.
  set(includes)
  foreach(dir ${root} ${deps}/include ${deps}/include/freetype2)
    list(APPEND includes $<BUILD_INTERFACE:${dir}>)
  endforeach()
  foreach(dir zk zk/freetype2)
    list(APPEND includes $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${dir}>)
  endforeach()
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

  set_target_properties(zk_web PROPERTIES EXPORT_NAME web)
  set_target_properties(zk_webshell PROPERTIES EXPORT_NAME webshell)

  add_library(zk INTERFACE)
  # The headers are C++17 (inline variables): a sketch's project gets it
  # even where its compiler's default is older (emscripten's clang: C++14).
  target_compile_features(zk INTERFACE cxx_std_17)
  # (An install's export does not rename a target inside $<LINK_LIBRARY>.)
  target_link_libraries(zk INTERFACE
    "$<BUILD_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,zk_webshell>>"
    "$<INSTALL_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,zk::webshell>>" zk_web)
  get_filename_component(prejs_name ${image_prejs} NAME)
  foreach(dep ${ZK_WEB_DEP_ARCHIVES})
    target_link_libraries(zk INTERFACE $<BUILD_INTERFACE:${deps}/lib/${dep}>
      $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_LIBDIR}/zk/${dep}>)
  endforeach()
  target_link_options(zk INTERFACE
    -fexceptions
    -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
    "SHELL:--pre-js $<BUILD_INTERFACE:${image_prejs}>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/zk/web/${prejs_name}>")
  set_property(TARGET zk APPEND PROPERTY INTERFACE_LINK_DEPENDS $<BUILD_INTERFACE:${image_prejs}>)
  add_library(zk::zk ALIAS zk)
endfunction()
