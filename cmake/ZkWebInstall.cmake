# cmake --install of a build configured with emscripten: the toolkit for the
# web under a prefix of its own, so that a project configured with
#   emcmake cmake -S . -B build -Dzk_DIR=PREFIX/lib/cmake/zk
# can find_package(zk REQUIRED) and zk_add_sketch(NAME sources...) its
# pages. Installed: the libraries zk_web and zk_webshell, and beside them in
# lib/zk the libraries of tools/webdeps.sh they need; the headers under
# include/zk (FreeType's, which gfx/ZelkFont.h includes, in
# include/zk/freetype2); the shared font in share/zk/media; the page's
# shell and the pre-js file in share/zk/web; and lib/cmake/zk, a package
# config for the web that defines zk::zk with the browser's link options.
# Needs ZK_WEB_DEPS, ZK_SHARED_FONT and ZK_WEB_SHELL_DIR (CMakeLists.txt).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/ZkHeaders.cmake)

install(TARGETS zk_web zk_webshell zk
  EXPORT zkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
list(TRANSFORM ZK_WEB_DEP_ARCHIVES PREPEND ${ZK_WEB_DEPS}/lib/ OUTPUT_VARIABLE dep_archives)
install(FILES ${dep_archives} DESTINATION ${CMAKE_INSTALL_LIBDIR}/zk)
zk_install_headers()
install(DIRECTORY ${ZK_WEB_DEPS}/include/freetype2/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zk/freetype2)

install(FILES ${ZK_SHARED_FONT} DESTINATION ${CMAKE_INSTALL_DATADIR}/zk/media
  RENAME usethis.ttf)
get_property(shell_scripts GLOBAL PROPERTY ZK_WEB_SHELL_SCRIPTS)
list(TRANSFORM shell_scripts PREPEND ${ZK_WEB_SHELL_DIR}/)
zk_web_image_sources(${PROJECT_SOURCE_DIR} image_sources image_prejs)
install(FILES ${ZK_WEB_SHELL_DIR}/sketch.html ${shell_scripts} ${image_prejs}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zk/web)

zk_install_config(${PROJECT_SOURCE_DIR}/cmake/zkWebConfig.cmake.in
  ${PROJECT_SOURCE_DIR}/cmake/ZkSketch.cmake ${PROJECT_SOURCE_DIR}/cmake/ZkWebLink.cmake)
