# libFuzzer target for the Deflate decoder (clang only):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBRINDLEMOOR_FUZZ=ON
if(BRINDLEMOOR_FUZZ)
  set(INFLATE_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The library is instrumented once, whichever fuzz file comes first.
  get_property(core_instrumented GLOBAL PROPERTY BRINDLEMOOR_FUZZ_CORE)
  if(NOT core_instrumented)
    set_property(GLOBAL PROPERTY BRINDLEMOOR_FUZZ_CORE ON)
    foreach(t ${BRINDLEMOOR_LAYER_TARGETS})
      target_compile_options(${t} PRIVATE ${INFLATE_FUZZ_FLAGS})
    endforeach()
    target_link_options(brindlemoor PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endif()
  add_executable(fuzz_inflate ${CMAKE_SOURCE_DIR}/tests/fuzz/inflate_fuzz.cpp)
  target_compile_options(fuzz_inflate PRIVATE ${INFLATE_FUZZ_FLAGS})
  target_link_options(fuzz_inflate PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_inflate PRIVATE brindlemoor_core)
endif()
