# cmake -DNM=... -DSOURCE_DIR=... -DLIBRARIES=a.a,b.a -DFOLDERS=x,y -P glcheck.cmake
# Fails when code outside zgl/ speaks OpenGL: a library of another layer
# that needs a gl* or glu* symbol, or a source file of another folder that
# includes a GL header or calls gl*/glu* (GLUT and EGL are the window's and
# the context's, and allowed; glVertex(), glColor(), glTranslate() and
# glRect() are members of the toolkit's own classes).
string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(problems "")
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} -u ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "glcheck: cannot read the symbols of ${library}")
  endif()
  string(REGEX MATCHALL "U glu?[A-Z][A-Za-z0-9_]*" used "${symbols}")
  list(FILTER used EXCLUDE REGEX "U glut")
  list(REMOVE_DUPLICATES used)
  foreach(symbol ${used})
    string(REPLACE "U " "" symbol "${symbol}")
    string(APPEND problems "  ${library} calls ${symbol}\n")
  endforeach()
endforeach()
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REGEX REPLACE "//.*" "" code "${line}")
      if(code MATCHES "#include *<(GL/gl|GL/glu|GL/glext|GLES[0-9]*/)"
         OR code MATCHES "(^|[^A-Za-z0-9_.:>])glu?[A-Z][A-Za-z0-9_]* *\\("
            AND NOT code MATCHES "(^|[^A-Za-z0-9_.:>])(glut[A-Z]|gl(Vertex|Color|Translate|Rect) *\\()")
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        string(APPEND problems "  ${name}:${number}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "OpenGL outside the drawing core (zgl/):\n${problems}")
endif()
