# Test-only shrink and implode encoders: a library the tests link, and the
# legacy_zip tool that benchmarks use to make their inputs.
add_library(legacy_encoders STATIC
  ${CMAKE_SOURCE_DIR}/tests/tools/shrink_encoder.cpp
  ${CMAKE_SOURCE_DIR}/tests/tools/implode_encoder.cpp
  ${CMAKE_SOURCE_DIR}/tests/tools/zip_writer.cpp)
target_include_directories(legacy_encoders PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(legacy_zip ${CMAKE_SOURCE_DIR}/tests/tools/legacy_zip_main.cpp)
target_link_libraries(legacy_zip PRIVATE legacy_encoders)

if(TARGET brindlemoor_tests)
  target_link_libraries(brindlemoor_tests PRIVATE legacy_encoders)
endif()

# legacy_time: times Unshrink and Explode over the members of a ZIP archive;
# see bench/sections/legacy_zip.sh.  Not in the instrumented fuzz build,
# whose library it could not link.
if(NOT BRINDLEMOOR_FUZZ)
  add_executable(legacy_time ${CMAKE_SOURCE_DIR}/tests/tools/legacy_time.cpp)
  target_link_libraries(legacy_time PRIVATE brindlemoor_core)
endif()
