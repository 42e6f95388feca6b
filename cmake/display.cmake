# The graphical display (SDL2 and SDL2_ttf), its own static library linked
# into the program; SDL is started only when a display is chosen at run time.
find_package(SDL2 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)

file(GLOB DISPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/display/*.cpp)
add_library(brindlemoor_display STATIC ${DISPLAY_SOURCES})
target_link_libraries(brindlemoor_display PUBLIC brindlemoor_core SDL2::SDL2 PkgConfig::SDL2_TTF)

target_link_libraries(brindlemoor PRIVATE brindlemoor_display)
target_compile_definitions(brindlemoor PRIVATE BRINDLEMOOR_WITH_DISPLAY=1)
if(BRINDLEMOOR_TESTS)
  target_link_libraries(brindlemoor_tests PRIVATE brindlemoor_display)
endif()
