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
target_sources(brindlemoor_platform PRIVATE ${BRINDLEMOOR_EMBEDDED})

# The control ids the code and the tests use, named in the templates
# (name=<Name>) and generated into resources/dialog_ids.h.  Linking
# brindlemoor_dialog_ids gives a target the header and its include path.
file(GLOB BRINDLEMOOR_DIALOG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/dialogs/*.dlg)
set(BRINDLEMOOR_DIALOG_IDS ${CMAKE_BINARY_DIR}/generated/resources/dialog_ids.h)
string(REPLACE ";" "|" BRINDLEMOOR_DIALOG_ARG "${BRINDLEMOOR_DIALOG_FILES}")
add_custom_command(
  OUTPUT ${BRINDLEMOOR_DIALOG_IDS}
  COMMAND ${CMAKE_COMMAND} "-DOUT=${BRINDLEMOOR_DIALOG_IDS}" "-DFILES=${BRINDLEMOOR_DIALOG_ARG}"
          -P ${CMAKE_SOURCE_DIR}/cmake/scripts/dialog_ids.cmake
  DEPENDS ${BRINDLEMOOR_DIALOG_FILES} ${CMAKE_SOURCE_DIR}/cmake/scripts/dialog_ids.cmake
  COMMENT "Naming the dialogs' control ids"
  VERBATIM)
add_library(brindlemoor_dialog_ids INTERFACE)
target_sources(brindlemoor_dialog_ids INTERFACE ${BRINDLEMOOR_DIALOG_IDS})
target_include_directories(brindlemoor_dialog_ids INTERFACE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(brindlemoor_platform PUBLIC brindlemoor_dialog_ids)
