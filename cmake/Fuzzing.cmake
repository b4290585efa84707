# The libFuzzer build: clang only, in a configuration of its own. Every library is compiled
# with coverage instrumentation and the address and undefined-behaviour sanitizers, so the
# fuzz targets in fuzz/ are guided by, and check, the project's own code.
option(FENWARA_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
if(FENWARA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FENWARA_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
