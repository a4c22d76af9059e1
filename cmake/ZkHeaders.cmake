# The toolkit's public headers, installed under include/zk (the include
# lines of the build, "geom/ZPoint.h", work unchanged) by the desktop's
# install (ZkInstall.cmake) and the web's (ZkWebInstall.cmake) alike.
#
#   zk_install_headers()   sets ZK_PUBLIC_HEADERS: every installed header,
#                          by path (the API reference is made from these,
#                          cmake/ZkDocs.cmake)
include_guard(GLOBAL)
include(GNUInstallDirs)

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
