# cmake --install: the toolkit's headers under include/zk (the include lines
# of the build, "geom/ZPoint.h", work unchanged), its libraries, the shared
# font under share/zk/media, and a package config, so that
#   find_package(zk CONFIG REQUIRED)
#   target_link_libraries(sketch PRIVATE zk::zk)
# builds a sketch against the prefix with no other setting.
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

set_target_properties(zk PROPERTIES EXPORT_NAME zk)
list(TRANSFORM ZK_LAYERS PREPEND zk_ OUTPUT_VARIABLE zk_layer_targets)
install(TARGETS ${zk_layer_targets} zk
  EXPORT zkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# ZK_PUBLIC_HEADERS: every installed header, by path (the API reference
# is made from these, cmake/ZkDocs.cmake).
set(ZK_PUBLIC_HEADERS)
foreach(layer ${ZK_LAYERS})
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${layer}/*.h)
  list(REMOVE_ITEM headers ${ZK_INTERNAL_HEADERS})
  list(TRANSFORM headers PREPEND ${PROJECT_SOURCE_DIR}/)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zk/${layer})
  list(APPEND ZK_PUBLIC_HEADERS ${headers})
endforeach()
# zk.h, the one include that brings the whole sketch API, at the include root.
install(FILES ${PROJECT_SOURCE_DIR}/zk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zk)
list(APPEND ZK_PUBLIC_HEADERS ${PROJECT_SOURCE_DIR}/zk.h)
install(FILES ${VUX_MEDIA_DIR}/usethis.ttf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zk/media OPTIONAL)

set(ZK_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zk)
install(EXPORT zkTargets NAMESPACE zk:: DESTINATION ${ZK_CONFIG_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zkConfig.cmake
  INSTALL_DESTINATION ${ZK_CONFIG_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zkConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zkConfig.cmake ${PROJECT_BINARY_DIR}/zkConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/ZkSketch.cmake
  DESTINATION ${ZK_CONFIG_DIR})

# pkg-config: zk.pc beside the package config, for builds without CMake:
#   g++ -std=c++17 sketch.cpp $(pkg-config --cflags --libs zk)
# The layers in link order (each before the layers it links), then what
# they need, through the pkg-config names of the Debian packages.
set(ZK_PC_LIBS "")
foreach(layer toolkit record output gfx path sim shell draw geom zgl)
  string(APPEND ZK_PC_LIBS " -lzk_${layer}")
endforeach()
string(STRIP "${ZK_PC_LIBS}" ZK_PC_LIBS)
# From lib/pkgconfig back up to the prefix (LIBDIR may have several parts).
file(RELATIVE_PATH ZK_PC_UP /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zk.pc.in ${PROJECT_BINARY_DIR}/zk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
