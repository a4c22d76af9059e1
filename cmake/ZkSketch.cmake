# One line for a sketch on the toolkit, the same on the desktop and in the
# browser:
#
#   zk_add_sketch(NAME sources...)    the program NAME, linked to zk::zk
#   zk_sketch_files(NAME files...)    files the sketch opens (images, fonts),
#                                     named relative to the current source
#                                     folder, as it opens them
#
# On the desktop NAME is a program; the shared font goes to media/ of the
# build folder and each file beside the program, kept at its relative path,
# since a sketch opens them from its working folder. In a build configured
# with emscripten (emcmake cmake ...) NAME is a page: NAME.html, NAME.js,
# NAME.wasm and, with files, NAME.data (the files at their relative paths
# under /, the page's working folder). The shared font, /media/usethis.ttf
# in the page, is packed once for every page of a folder, beside them:
# zk-font.data, loaded by zk-font.js.
#
# Before including this, set ZK_SHARED_FONT to the shared font's file; in a
# web build also ZK_WEB_SHELL_DIR to the folder of the page's shell
# (web/sketch.html and its scripts). Both are kept for every folder of the
# build, so a project that adds this one as a subdirectory has them too.
include_guard(GLOBAL)
set_property(GLOBAL PROPERTY ZK_SHARED_FONT "${ZK_SHARED_FONT}")
set_property(GLOBAL PROPERTY ZK_WEB_SHELL_DIR "${ZK_WEB_SHELL_DIR}")

function(zk_add_sketch name)
  if(NOT ARGN)
    message(FATAL_ERROR "zk_add_sketch(${name}): no source files")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE zk::zk)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  get_property(font GLOBAL PROPERTY ZK_SHARED_FONT)
  if(EMSCRIPTEN)
    _zk_web_page(${name} ${font})
  elseif(font AND EXISTS ${font})
    # (Without the font package the toolkit's build has warned already.)
    configure_file(${font} ${CMAKE_BINARY_DIR}/media/usethis.ttf COPYONLY)
  endif()
endfunction()

function(zk_sketch_files name)
  if(NOT TARGET ${name})
    message(FATAL_ERROR "zk_sketch_files(${name}): no sketch ${name} (zk_add_sketch first)")
  endif()
  foreach(file ${ARGN})
    if(IS_ABSOLUTE ${file})
      message(FATAL_ERROR "zk_sketch_files(${name}): ${file}: name the file relative to "
                          "${CMAKE_CURRENT_SOURCE_DIR}, as the sketch opens it")
    endif()
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "zk_sketch_files(${name}): no such file: ${source}")
    endif()
    if(EMSCRIPTEN)
      target_link_options(${name} PRIVATE "SHELL:--preload-file ${source}@/${file}")
      set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${source})
    else()
      add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source}
                $<TARGET_FILE_DIR:${name}>/${file})
    endif()
  endforeach()
endfunction()

# The shell's scripts, in the order the page runs them; with sketch.html
# they are the files of ZK_WEB_SHELL_DIR a page is made from.
set_property(GLOBAL PROPERTY ZK_WEB_SHELL_SCRIPTS ratio.js messages.js shell.js sketch.js)

# The page's HTML for NAME: web/sketch.html with the shell's scripts
# written into it, so the page is one file beside NAME.js (written here,
# not by emscripten, whose minifying of a page fails on this version).
function(_zk_web_page name font)
  get_property(dir GLOBAL PROPERTY ZK_WEB_SHELL_DIR)
  get_property(shell_scripts GLOBAL PROPERTY ZK_WEB_SHELL_SCRIPTS)
  set(scripts "")
  foreach(script ${shell_scripts})
    file(READ ${dir}/${script} text)
    string(APPEND scripts "${text}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/${script})
  endforeach()
  file(READ ${dir}/sketch.html page)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/sketch.html)
  string(REPLACE "@ZK_SHELL_SCRIPTS@" "${scripts}" page "${page}")
  string(REPLACE "@ZK_SKETCH_NAME@" "${name}" page "${page}")
  string(REPLACE "{{{ SCRIPT }}}"
    "<script src=\"zk-font.js\"></script>\n<script async src=\"${name}.js\"></script>"
    page "${page}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.html "${page}")
  set_target_properties(${name} PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The font's package is loaded into the sketch's file system.
  target_link_options(${name} PRIVATE -sFORCE_FILESYSTEM=1)
  _zk_web_font(${font} target)
  add_dependencies(${name} ${target})
endfunction()

# The shared font packed for the pages of the current binary folder, once:
# out_target names the target that makes zk-font.data and zk-font.js.
function(_zk_web_font font out_target)
  string(MD5 key ${CMAKE_CURRENT_BINARY_DIR})
  string(SUBSTRING ${key} 0 8 key)
  set(target zk_font_${key})
  set(${out_target} ${target} PARENT_SCOPE)
  if(TARGET ${target})
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(OUTPUT ${dir}/zk-font.data ${dir}/zk-font.js
    COMMAND Python3::Interpreter ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py zk-font.data
            --preload ${font}@/media/usethis.ttf --js-output=zk-font.js
    WORKING_DIRECTORY ${dir}
    DEPENDS ${font}
    COMMENT "Packing the shared font for the pages")
  add_custom_target(${target} DEPENDS ${dir}/zk-font.data ${dir}/zk-font.js)
endfunction()
