# The graphical display (SDL2 and SDL2_ttf).  Its sources form a static
# library that the tests link directly, and a plugin the program loads with
# dlopen only when a display is chosen, so that headless runs never map SDL.
find_package(SDL2 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)

file(GLOB DISPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/display/*.cpp)
add_library(brindlemoor_display STATIC ${DISPLAY_SOURCES})
set_target_properties(brindlemoor_display PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(brindlemoor_display PUBLIC ${CMAKE_BINARY_DIR}/layers/platform)
target_link_libraries(brindlemoor_display PUBLIC SDL2::SDL2 PkgConfig::SDL2_TTF)

# The plugin takes the window model from the program that loads it: the
# program exports its symbols and carries the whole platform library.
add_library(brindlemoor_display_plugin MODULE ${CMAKE_SOURCE_DIR}/platform/display/plugin/entry.cpp)
set_target_properties(brindlemoor_display_plugin PROPERTIES OUTPUT_NAME brindlemoor_display PREFIX lib)
target_link_libraries(brindlemoor_display_plugin PRIVATE brindlemoor_display)
target_include_directories(brindlemoor_display_plugin PRIVATE ${CMAKE_BINARY_DIR}/layers/platform)

set_target_properties(brindlemoor PROPERTIES ENABLE_EXPORTS ON)
target_link_options(brindlemoor PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:brindlemoor_platform>" "LINKER:--no-whole-archive")
target_link_libraries(brindlemoor PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(brindlemoor brindlemoor_display_plugin)

if(BRINDLEMOOR_TESTS)
  target_link_libraries(brindlemoor_tests PRIVATE brindlemoor_display)
endif()
