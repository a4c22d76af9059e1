# cmake --install: the toolkit's headers under include/zk (the include lines
# of the build, "geom/ZPoint.h", work unchanged), its libraries, the shared
# font under share/zk/media, and a package config, so that
#   find_package(zk CONFIG REQUIRED)
#   target_link_libraries(sketch PRIVATE zk::zk)
# builds a sketch against the prefix with no other setting.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(zk PROPERTIES EXPORT_NAME zk)
install(TARGETS zk_geom zk_toolkit zk_path zk_gfx zk_sim zk
  EXPORT zkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY geom toolkit path gfx sim
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zk
  FILES_MATCHING PATTERN "*.h")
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
  DESTINATION ${ZK_CONFIG_DIR})
