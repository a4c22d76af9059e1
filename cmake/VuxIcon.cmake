# cmake -P script: the program's icon is a vux painting. Paints the
# recording REC offscreen at 256x256 with the program VUX, keeps its last
# frame as OUT/256x256/apps/vux.png and scales it with GM (the gm program)
# to OUT/48x48/apps/vux.png.
#   cmake -DVUX=... -DREC=... -DOUT=... -DGM=... -P VuxIcon.cmake
set(frames ${OUT}/frames)
file(REMOVE_RECURSE ${frames})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ASAN_OPTIONS=detect_leaks=0
          ${VUX} --replay ${REC} --frames ${frames} --size 256x256
  RESULT_VARIABLE status
  ERROR_VARIABLE messages)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "painting the icon failed (${status}): ${messages}")
endif()
file(GLOB painted ${frames}/*.png)
list(SORT painted)
list(POP_BACK painted last)
file(MAKE_DIRECTORY ${OUT}/256x256/apps ${OUT}/48x48/apps)
file(COPY_FILE ${last} ${OUT}/256x256/apps/vux.png)
execute_process(
  COMMAND ${GM} convert ${last} -resize 48x48 ${OUT}/48x48/apps/vux.png
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scaling the icon with ${GM} failed (${status})")
endif()
file(REMOVE_RECURSE ${frames})
