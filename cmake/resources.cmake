# The dialog templates and the help text are compiled into the program, so
# the binary needs nothing from the source tree at run time.  Each file under
# resources/dialogs/*.dlg and resources/*.hlp becomes one named text in a
# generated source (see platform/resource_data.h).
file(GLOB BRINDLEMOOR_RESOURCE_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/dialogs/*.dlg
  ${CMAKE_SOURCE_DIR}/resources/*.hlp)
set(BRINDLEMOOR_EMBEDDED ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
string(REPLACE ";" "|" BRINDLEMOOR_RESOURCE_ARG "${BRINDLEMOOR_RESOURCE_FILES}")
add_custom_command(
  OUTPUT ${BRINDLEMOOR_EMBEDDED}
  COMMAND ${CMAKE_COMMAND} "-DOUT=${BRINDLEMOOR_EMBEDDED}" "-DFILES=${BRINDLEMOOR_RESOURCE_ARG}"
          -P ${CMAKE_SOURCE_DIR}/cmake/scripts/embed_resources.cmake
  DEPENDS ${BRINDLEMOOR_RESOURCE_FILES} ${CMAKE_SOURCE_DIR}/cmake/scripts/embed_resources.cmake
  COMMENT "Embedding dialog templates and help text"
  VERBATIM)
target_sources(brindlemoor_core PRIVATE ${BRINDLEMOOR_EMBEDDED})
