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

# A unit-test executable of one library: sources beside it, registered with CTest.
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  suite_target(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "RUN_TREE=${RUN_TREE}")
endfunction()

# A fuzz target: a file with LLVMFuzzerTestOneInput and FuzzSeeds, run by our mutation driver
# for a bounded time as a test (longer where the sanitizers watch it).
if(SUITE_SANITIZE)
  set(SUITE_FUZZ_SECONDS 20)
else()
  set(SUITE_FUZZ_SECONDS 2)
endif()
function(suite_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  suite_target(${name})
  target_link_libraries(${name} PRIVATE ${F_LIBS} fuzz_driver)
  add_test(NAME ${name} COMMAND ${name} --seconds ${SUITE_FUZZ_SECONDS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# A test program (not shipped) in PROBE_DIR, where it finds SMALTHIN.FNT beside itself as the
# editor does in its own directory; the font is copied there once for all of them.
function(suite_probe name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  suite_target(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROBE_DIR})
  target_link_libraries(${name} PRIVATE pc_main ${P_LIBS})
  if(NOT TARGET probe_font)
    add_custom_target(probe_font
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROBE_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RUN_TOOL}/SMALTHIN.FNT ${PROBE_DIR}/SMALTHIN.FNT)
    add_dependencies(probe_font smalthin_font)
  endif()
  add_dependencies(${name} probe_font)
endfunction()

# A test that drives a program in a real window on its own Xvfb (CTest label "window"); only
# where the window host is built. DEFINES name the programs it runs, DEPENDS what they need.
function(suite_window_test name)
  cmake_parse_arguments(W "" "" "SOURCES;DEFINES;DEPENDS" ${ARGN})
  if(NOT TARGET x_testing)
    return()
  endif()
  add_executable(${name} ${W_SOURCES})
  suite_target(${name})
  target_link_libraries(${name} PRIVATE e2e x_testing GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE ${W_DEFINES})
  if(W_DEPENDS)
    add_dependencies(${name} ${W_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS window)
endfunction()
