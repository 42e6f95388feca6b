# libFuzzer targets for the whole pipeline (archive bytes to extracted files),
# the member-name sanitiser and the text parsers (clang only):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBRINDLEMOOR_FUZZ=ON
if(BRINDLEMOOR_FUZZ)
  set(PIPELINE_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The library is instrumented once, whichever fuzz file comes first.
  get_property(core_instrumented GLOBAL PROPERTY BRINDLEMOOR_FUZZ_CORE)
  if(NOT core_instrumented)
    set_property(GLOBAL PROPERTY BRINDLEMOOR_FUZZ_CORE ON)
    foreach(t ${BRINDLEMOOR_LAYER_TARGETS})
      target_compile_options(${t} PRIVATE ${PIPELINE_FUZZ_FLAGS})
    endforeach()
    # The program links the instrumented library too, so it needs the runtimes.
    target_link_options(brindlemoor PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endif()
  foreach(name pipeline_check pipeline_extract member_name text_parsers)
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}_fuzz.cpp)
    target_compile_options(fuzz_${name} PRIVATE ${PIPELINE_FUZZ_FLAGS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE brindlemoor_core)
  endforeach()
endif()
