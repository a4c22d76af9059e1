# zk_layer(NAME DEPENDENCY...): the static library zk_NAME (alias zk::NAME)
# of every .cpp in the folder NAME/, linking the given libraries. Headers are
# included from the repository root in the build ("geom/ZPoint.h") and from
# include/zk once installed, so the same include lines work in both.
function(zk_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  add_library(zk_${name} STATIC ${sources})
  add_library(zk::${name} ALIAS zk_${name})
  set_target_properties(zk_${name} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(zk_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include/zk>)
  target_link_libraries(zk_${name} PUBLIC ${ARGN})
  target_compile_options(zk_${name} PRIVATE -Wall -Wextra)
endfunction()

# zk_layer_checks(NAME...): for each layer, a program that links every object
# of it with only the layers it declares. A call from a layer into one above
# it has no definition there, so the build fails.
function(zk_layer_checks)
  foreach(name ${ARGN})
    add_executable(zk_layercheck_${name} ${PROJECT_SOURCE_DIR}/cmake/layercheck.cpp)
    target_link_libraries(zk_layercheck_${name} PRIVATE
      "$<LINK_LIBRARY:WHOLE_ARCHIVE,zk_${name}>")
  endforeach()
endfunction()

# zk_gl_check(LAYER... FOLDERS folder...): fails the build when a library of
# the given layers needs an OpenGL symbol or a source file of the folders
# includes a GL header or calls GL: only zgl/ speaks OpenGL.
function(zk_gl_check)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LIBRARIES;FOLDERS")
  set(files)
  foreach(library ${arg_LIBRARIES})
    list(APPEND files $<TARGET_FILE:${library}>)
  endforeach()
  # Lists go in joined by commas: a semicolon would split the argument.
  string(REPLACE ";" "," files "${files}")
  string(REPLACE ";" "," folders "${arg_FOLDERS}")
  set(command ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    "-DLIBRARIES=${files}" "-DFOLDERS=${folders}" -P ${PROJECT_SOURCE_DIR}/cmake/glcheck.cmake)
  add_custom_target(zk_glcheck ALL COMMAND ${command} DEPENDS ${arg_LIBRARIES} VERBATIM)
  add_test(NAME build.gl-only-in-zgl COMMAND ${command})
endfunction()
