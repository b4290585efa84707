# Every target of the project compiles with the same warnings. They are errors only where the
# project's own test and CI builds ask for it (FENWARA_WERROR, set by scripts/test.sh): a user's
# build with another compiler or optimisation level shows new warnings without failing.
option(FENWARA_WERROR "Treat compiler warnings as errors (the project's test and CI builds)" OFF)

function(fenwara_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wdouble-promotion -Wformat=2)
  if(FENWARA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
