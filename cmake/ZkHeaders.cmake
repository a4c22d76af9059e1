# The toolkit's public headers and package config files, installed under include/zk (the include
# lines of the build, "geom/ZPoint.h", work unchanged) by the desktop's
# install (ZkInstall.cmake) and the web's (ZkWebInstall.cmake) alike.
#
#   zk_install_headers()   sets ZK_PUBLIC_HEADERS: every installed header,
#                          by path (the API reference is made from these,
#                          cmake/ZkDocs.cmake)
#   zk_install_config(TEMPLATE FILES...)  the package's config files
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZK_LAYERS zgl geom draw shell record output toolkit path gfx sim)
# Headers that only the toolkit's own sources include (and those that
# include one of them): the layers' inner workings, not installed.
set(ZK_INTERNAL_HEADERS
  shell/signals.h shell/keptframe.h shell/frameclock.h
  output/ZBoundedQueue.h output/pngencode.h output/filewrite.h output/ZPictureSaver.h
  output/ZFrameWriter.h output/ZVideoWriter.h
  toolkit/renderoutputs.h toolkit/runsettings.h zgl/gles3.h zgl/gles3state.h zgl/gles3assembler.h zgl/gl1gather.h)

function(zk_install_headers)
  set(public)
  foreach(layer ${ZK_LAYERS})
    file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${layer}/*.h)
    list(REMOVE_ITEM headers ${ZK_INTERNAL_HEADERS})
    list(TRANSFORM headers PREPEND ${PROJECT_SOURCE_DIR}/)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zk/${layer})
    list(APPEND public ${headers})
  endforeach()
  # zk.h, the one include that brings the whole sketch API, at the include root.
  install(FILES ${PROJECT_SOURCE_DIR}/zk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zk)
  list(APPEND public ${PROJECT_SOURCE_DIR}/zk.h)
  set(ZK_PUBLIC_HEADERS ${public} PARENT_SCOPE)
endfunction()

# The package's config files into lib/cmake/zk: zkConfig.cmake made from
# the template given, its version file, the exported targets and the CMake
# files named after the template (ZkSketch.cmake and the like).
function(zk_install_config template)
  set(ZK_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zk)
  install(EXPORT zkTargets NAMESPACE zk:: DESTINATION ${ZK_CONFIG_DIR})
  configure_package_config_file(${template}
    ${PROJECT_BINARY_DIR}/zkConfig.cmake
    INSTALL_DESTINATION ${ZK_CONFIG_DIR}
    PATH_VARS CMAKE_INSTALL_DATADIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/zkConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/zkConfig.cmake ${PROJECT_BINARY_DIR}/zkConfigVersion.cmake
    ${ARGN} DESTINATION ${ZK_CONFIG_DIR})
  set(ZK_CONFIG_DIR ${ZK_CONFIG_DIR} PARENT_SCOPE)
endfunction()
