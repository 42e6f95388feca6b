# inflate_time: times the Deflate decoder over the members of a ZIP file
# (decode, CRC and writes as an extraction does them); see bench/sections/zip_inflate_core.sh.
add_executable(inflate_time ${CMAKE_SOURCE_DIR}/tests/tools/inflate_time.cpp)
target_link_libraries(inflate_time PRIVATE brindlemoor_core)
