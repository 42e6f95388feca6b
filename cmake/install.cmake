# Installation: `cmake --install build --prefix DIR` (or `make install
# PREFIX=DIR`) lays out
#   bin/brindlemoor
#   lib/brindlemoor/libbrindlemoor_display.so   (found relative to the program)
#   share/applications/brindlemoor.desktop
#   share/icons/hicolor/<size>x<size>/apps/brindlemoor.png
#   share/man/man1/brindlemoor.1
# The icons are drawn at build time from the program's own pixel picture.
# Whole multiples of the 16-pixel picture, so that every pixel stays square.
set(BRINDLEMOOR_ICON_SIZES 16 32 48 64 128 256)

add_executable(brindlemoor_write_icons ${CMAKE_SOURCE_DIR}/platform/display/icons/write_icons.cpp)
target_link_libraries(brindlemoor_write_icons PRIVATE brindlemoor_display)
set(BRINDLEMOOR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(BRINDLEMOOR_ICON_FILES)
foreach(size ${BRINDLEMOOR_ICON_SIZES})
  list(APPEND BRINDLEMOOR_ICON_FILES ${BRINDLEMOOR_ICON_DIR}/${size}x${size}/apps/brindlemoor.png)
endforeach()
add_custom_command(
  OUTPUT ${BRINDLEMOOR_ICON_FILES}
  COMMAND brindlemoor_write_icons ${BRINDLEMOOR_ICON_DIR} ${BRINDLEMOOR_ICON_SIZES}
  DEPENDS brindlemoor_write_icons
  COMMENT "Drawing the program's icons"
  VERBATIM)
add_custom_target(brindlemoor_icons ALL DEPENDS ${BRINDLEMOOR_ICON_FILES})

include(GNUInstallDirs)
install(TARGETS brindlemoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for the plugin in ../lib/brindlemoor beside its bin
# directory, whatever the platform's library directory is called.
install(TARGETS brindlemoor_display_plugin LIBRARY DESTINATION lib/brindlemoor)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/brindlemoor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/man/brindlemoor.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${BRINDLEMOOR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

if(BRINDLEMOOR_TESTS)
  add_test(NAME Install.TreeDesktopEntryAndManPage
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.TreeDesktopEntryAndManPage PROPERTIES SKIP_RETURN_CODE 77)
endif()
