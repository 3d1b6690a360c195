# The reliability builds (scripts/test-reliability): the native tree under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the libFuzzer targets.
option(REGISTER_SANITIZE "Build everything with ASan and UBSan" OFF)
option(REGISTER_FUZZ "Build the libFuzzer targets in tests/fuzz (Clang; implies the sanitizers)" OFF)

if(REGISTER_SANITIZE OR REGISTER_FUZZ)
  # Any finding ends the program, so a test or a fuzz run cannot pass over it.
  set(REGISTER_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${REGISTER_SANITIZER_FLAGS})
  add_link_options(${REGISTER_SANITIZER_FLAGS})
endif()

if(REGISTER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need Clang's libFuzzer: configure with CXX=clang++")
  endif()
  # Coverage feedback from all the code; libFuzzer's main only in the fuzz targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
