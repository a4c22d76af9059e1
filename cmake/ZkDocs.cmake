# The API reference: Doxygen over the installed headers (ZK_PUBLIC_HEADERS,
# from cmake/ZkInstall.cmake), into ${CMAKE_BINARY_DIR}/docs/html. The target
# docs is built on request only; any warning fails it. Without doxygen the
# target says so and fails.
find_program(DOXYGEN_EXECUTABLE doxygen)
set(ZK_DOCS_DIR ${CMAKE_BINARY_DIR}/docs)
# The main page and the topics the reference groups the API by come first.
set(ZK_DOCS_PAGES ${PROJECT_SOURCE_DIR}/docs/reference/mainpage.dox)
list(JOIN ZK_DOCS_PAGES " " ZK_DOCS_PAGES)
list(JOIN ZK_PUBLIC_HEADERS " \\\n                         " ZK_DOCS_INPUT)
configure_file(${PROJECT_SOURCE_DIR}/Doxyfile.in ${CMAKE_BINARY_DIR}/Doxyfile @ONLY)
if(DOXYGEN_EXECUTABLE)
  add_custom_target(docs
    # Pages of classes since removed or made internal would stay otherwise.
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${ZK_DOCS_DIR}/html
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${ZK_DOCS_DIR}/xml
    COMMAND ${DOXYGEN_EXECUTABLE} ${CMAKE_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "API reference: ${ZK_DOCS_DIR}/html/index.html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "docs: doxygen is not installed (Debian: doxygen)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
