# cmake --install for the painter, beside the toolkit's rules
# (ZkInstall.cmake), all in the component "vux": the program in bin/, its
# media in share/vux/media (where it looks, ../share/vux/media from its own
# folder), the menu entry, the icon, the manual page. And the Debian package
# of that component (cpack -G DEB, the target `package`).
find_program(VUX_GM gm REQUIRED)

# The icon: vux painting a recording offscreen, at 256x256 and scaled to 48.
set(VUX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VUX_ICON_RECORDING ${PROJECT_SOURCE_DIR}/docs/recordings/icon.txt)
add_custom_command(
  OUTPUT ${VUX_ICON_DIR}/256x256/apps/vux.png ${VUX_ICON_DIR}/48x48/apps/vux.png
  COMMAND ${CMAKE_COMMAND} -DVUX=$<TARGET_FILE:vux> -DREC=${VUX_ICON_RECORDING}
          -DOUT=${VUX_ICON_DIR} -DGM=${VUX_GM} -P ${PROJECT_SOURCE_DIR}/cmake/VuxIcon.cmake
  DEPENDS vux stamps vux_fonts ${VUX_ICON_RECORDING} ${PROJECT_SOURCE_DIR}/cmake/VuxIcon.cmake
  COMMENT "Painting the icon"
  VERBATIM)
add_custom_target(vux_icon ALL
  DEPENDS ${VUX_ICON_DIR}/256x256/apps/vux.png ${VUX_ICON_DIR}/48x48/apps/vux.png)

install(TARGETS vux RUNTIME DESTINATION bin COMPONENT vux)
install(DIRECTORY ${VUX_MEDIA_DIR}/blots ${VUX_MEDIA_DIR}/stars
  DESTINATION share/vux/media COMPONENT vux)
# The fonts are links to the Debian font packages' files (the package
# depends on them) rather than copies.
set(vux_font_links "")
foreach(font ${VUX_FONT_LINKS})
  string(REPLACE "=" ";" parts ${font})
  list(GET parts 0 name)
  list(GET parts 1 source)
  string(APPEND vux_font_links "
    message(STATUS \"Installing: \${media}/${name} -> ${source}\")
    get_filename_component(dir \"\${media}/${name}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${dir}\")
    file(CREATE_LINK \"${source}\" \"\${media}/${name}\" SYMBOLIC)")
endforeach()
install(CODE "set(media \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/vux/media\")${vux_font_links}"
  COMPONENT vux)
install(FILES ${PROJECT_SOURCE_DIR}/docs/vux.desktop
  DESTINATION share/applications COMPONENT vux)
foreach(size 256x256 48x48)
  install(FILES ${VUX_ICON_DIR}/${size}/apps/vux.png
    DESTINATION share/icons/hicolor/${size}/apps COMPONENT vux)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/docs/vux.1.in ${CMAKE_BINARY_DIR}/vux.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vux.1 DESTINATION share/man/man1 COMPONENT vux)

# The Debian package holds the component vux only: the toolkit's headers and
# libraries stay out of it.
set(VUX_PACKAGE_MAINTAINER "vux maintainers <vux@example.invalid>" CACHE STRING
  "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen painting toy")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Paint with the mouse: every stroke is redrawn every frame as melted,\n\
translucent ribbons and twisting bands, with blots and stars at its ends\n\
and paint drips running down the screen. Sessions are kept in journals\n\
and can be replayed into PNG frames or a video.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};vux;vux;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VUX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${VUX_FONT_PACKAGES})
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ffmpeg) # for --video
include(CPack)
