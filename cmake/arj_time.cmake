# arj_time: times the ARJ decoders over the members of an archive (decode,
# CRC and writes as an extraction does them); see bench/sections/arj.sh.
# Not in the instrumented fuzz build, whose library it could not link.
if(NOT BRINDLEMOOR_FUZZ)
  add_executable(arj_time ${CMAKE_SOURCE_DIR}/tests/tools/arj_time.cpp)
  target_link_libraries(arj_time PRIVATE brindlemoor_core)
endif()
