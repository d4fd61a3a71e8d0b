# Warnings that catch real faults; our own code builds without any.
set(SUITE_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wsuggest-override -Wformat=2 -Wno-missing-field-initializers)
# GCC 12 reports std::string concatenation at -O3 as overlapping copies (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SUITE_WARNINGS -Wno-restrict)
endif()
if(SUITE_WERROR)
  list(APPEND SUITE_WARNINGS -Werror)
endif()

function(suite_target target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${SUITE_WARNINGS}>)
endfunction()
