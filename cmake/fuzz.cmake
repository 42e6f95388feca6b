# libFuzzer targets (clang only):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBRINDLEMOOR_FUZZ=ON
# One fuzz_<name> per line of scripts/fuzz-targets, built from
# tests/fuzz/<name>_fuzz.cpp: the ARJ decoders, Inflate, Unshrink and Explode,
# the ZIP and ARJ header walks, the whole pipeline (check-only and a real
# extraction), the member-name sanitiser and the text parsers.
if(BRINDLEMOOR_FUZZ)
  set(FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Every layer is instrumented; the program links them too, so it needs the
  # runtimes.
  foreach(t ${BRINDLEMOOR_LAYER_TARGETS})
    target_compile_options(${t} PRIVATE ${FUZZ_FLAGS})
  endforeach()
  target_link_options(brindlemoor PRIVATE -fsanitize=fuzzer-no-link,address,undefined)

  file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/fuzz-targets FUZZ_TARGET_LINES REGEX "^[a-z]")
  foreach(line ${FUZZ_TARGET_LINES})
    string(REGEX REPLACE "[ \t].*" "" name "${line}")
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}_fuzz.cpp)
    target_compile_options(fuzz_${name} PRIVATE ${FUZZ_FLAGS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE brindlemoor_core)
  endforeach()
endif()
