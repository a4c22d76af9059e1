# cmake --install: the toolkit's headers under include/zk (the include lines
# of the build, "geom/ZPoint.h", work unchanged), its libraries, the shared
# font under share/zk/media, and a package config, so that
#   find_package(zk CONFIG REQUIRED)
#   target_link_libraries(sketch PRIVATE zk::zk)
# builds a sketch against the prefix with no other setting.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/ZkHeaders.cmake)

set_target_properties(zk PROPERTIES EXPORT_NAME zk)
list(TRANSFORM ZK_LAYERS PREPEND zk_ OUTPUT_VARIABLE zk_layer_targets)
install(TARGETS ${zk_layer_targets} zk
  EXPORT zkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
zk_install_headers()
install(FILES ${VUX_MEDIA_DIR}/usethis.ttf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zk/media OPTIONAL)

zk_install_config(${PROJECT_SOURCE_DIR}/cmake/zkConfig.cmake.in
  ${PROJECT_SOURCE_DIR}/cmake/ZkSketch.cmake)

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
