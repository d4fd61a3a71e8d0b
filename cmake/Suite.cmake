# How a folder declares its libraries, programs and tests.
#
# Headers are included by their path from the source root ("toolkit/button.h"), but a target
# sees only the headers of what it links: each library's headers are laid out as links in an
# include folder of its own under build/include/<target>, and that folder, not the source root,
# is on its users' include path. So an include of a library that a target does not link fails
# to compile, and the layers of the README's table hold by construction.

set(SUITE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Makes HEADERS (paths relative to the current source folder) visible to TARGET: to it alone
# with PRIVATE, to it and to everything that links it with PUBLIC or INTERFACE.
function(suite_headers target scope)
  if(scope STREQUAL "PRIVATE")
    set(root ${SUITE_INCLUDE_ROOT}/${target}.private)
  else()
    set(root ${SUITE_INCLUDE_ROOT}/${target})
  endif()
  # Links of headers that a list no longer names must not linger from an earlier configure.
  get_property(done GLOBAL PROPERTY SUITE_HEADERS_${target}_${scope})
  if(NOT done)
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    set_property(GLOBAL PROPERTY SUITE_HEADERS_${target}_${scope} TRUE)
  endif()
  foreach(header ${ARGN})
    get_filename_component(source ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${target}: no header ${header} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    get_filename_component(dir ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${source} ${root}/${rel} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# A library: suite_library(NAME SOURCES a.cpp... HEADERS a.h... [PRIVATE_HEADERS x.h...]
#                          [LIBS public deps...] [PRIVATE_LIBS deps...])
# Without SOURCES it is a header-only (interface) library.
function(suite_library name)
  cmake_parse_arguments(L "" "" "SOURCES;HEADERS;PRIVATE_HEADERS;LIBS;PRIVATE_LIBS" ${ARGN})
  if(L_SOURCES)
    add_library(${name} STATIC ${L_SOURCES})
    suite_target(${name})
    suite_headers(${name} PUBLIC ${L_HEADERS})
    if(L_PRIVATE_HEADERS)
      suite_headers(${name} PRIVATE ${L_PRIVATE_HEADERS})
    endif()
    target_link_libraries(${name} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  else()
    add_library(${name} INTERFACE)
    suite_headers(${name} INTERFACE ${L_HEADERS})
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()
endfunction()

# A program or tool: suite_executable(NAME SOURCES... [HEADERS its own...] [LIBS...])
function(suite_executable name)
  cmake_parse_arguments(E "" "" "SOURCES;HEADERS;LIBS" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  suite_target(${name})
  if(E_HEADERS)
    suite_headers(${name} PRIVATE ${E_HEADERS})
  endif()
  target_link_libraries(${name} PRIVATE ${E_LIBS})
endfunction()

# ---- tests and benchmarks: built only with SUITE_TESTS (the run command leaves them out) ----

# A test program or benchmark that is not registered as a test: suite_test_executable(NAME
# SOURCES.. [HEADERS..] [LIBS..] [DEFINES..] [DEPENDS..] [LINK_OPTIONS..]). The functions below
# build on it; a keyword given twice adds to its list.
function(suite_test_executable name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;HEADERS;LIBS;DEFINES;DEPENDS;LINK_OPTIONS" ${ARGN})
  suite_executable(${name} SOURCES ${T_SOURCES} HEADERS ${T_HEADERS} LIBS ${T_LIBS})
  if(T_DEFINES)
    target_compile_definitions(${name} PRIVATE ${T_DEFINES})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(T_LINK_OPTIONS)
    target_link_options(${name} PRIVATE ${T_LINK_OPTIONS})
  endif()
endfunction()

# A library that only tests use (fixtures, harnesses): as suite_library, plus DEFINES (private).
function(suite_test_library name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(L "" "" "SOURCES;HEADERS;LIBS;DEFINES" ${ARGN})
  suite_library(${name} SOURCES ${L_SOURCES} HEADERS ${L_HEADERS} LIBS ${L_LIBS})
  if(L_DEFINES)
    target_compile_definitions(${name} PRIVATE ${L_DEFINES})
  endif()
endfunction()

# A unit-test or end-to-end test executable (GoogleTest), registered with CTest. HEADERS are the
# test's own (fixtures, layouts); DEFINES name the programs it runs, DEPENDS what they need.
function(suite_test name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  suite_test_executable(${name} ${ARGN} LIBS GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "RUN_TREE=${RUN_TREE}")
endfunction()

# A program under seeded random input: RUNS runs of STEPS script lines each, and
# SANITIZED_RUNS of SANITIZED_STEPS where the sanitizers watch (each run is a program of its own
# and must end within the harness's time, and a step is several times slower there). The test
# reads them as RANDOM_RUNS and RANDOM_STEPS.
function(suite_random_test name)
  cmake_parse_arguments(R "" "RUNS;STEPS;SANITIZED_RUNS;SANITIZED_STEPS" "" ${ARGN})
  if(SUITE_SANITIZE)
    set(runs ${R_SANITIZED_RUNS})
    set(steps ${R_SANITIZED_STEPS})
  else()
    set(runs ${R_RUNS})
    set(steps ${R_STEPS})
  endif()
  suite_test(${name} ${R_UNPARSED_ARGUMENTS} DEFINES RANDOM_RUNS=${runs} RANDOM_STEPS=${steps})
endfunction()

# A fuzz target: a file with LLVMFuzzerTestOneInput and FuzzSeeds, run by our mutation driver
# for a bounded time as a test (longer where the sanitizers watch it).
if(SUITE_SANITIZE)
  set(SUITE_FUZZ_SECONDS 20)
else()
  set(SUITE_FUZZ_SECONDS 2)
endif()
function(suite_fuzz name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  suite_test_executable(${name} ${ARGN} LIBS fuzz_driver)
  add_test(NAME ${name} COMMAND ${name} --seconds ${SUITE_FUZZ_SECONDS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# A test program (not shipped) in PROBE_DIR, where it finds SMALTHIN.FNT beside itself as the
# editor does in its own directory; the font is copied there once for all of them.
function(suite_probe name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  suite_test_executable(${name} ${ARGN} LIBS pc_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROBE_DIR})
  if(NOT TARGET probe_font)
    add_custom_target(probe_font
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROBE_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RUN_TOOL}/SMALTHIN.FNT ${PROBE_DIR}/SMALTHIN.FNT)
    add_dependencies(probe_font smalthin_font)
  endif()
  add_dependencies(${name} probe_font)
endfunction()

# A test that drives a program in a real window on its own Xvfb (CTest label "window"); only
# where the window host is built.
function(suite_window_test name)
  if(NOT SUITE_TESTS OR NOT TARGET x_testing)
    return()
  endif()
  suite_test_executable(${name} ${ARGN} LIBS e2e x_testing GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS window)
endfunction()

# A shipped program: its executable in the run tree's FOLDER (tool or demos), part of the
# `programs` target that the run command builds.
function(suite_program name folder)
  cmake_parse_arguments(P "" "" "SOURCES;HEADERS;LIBS;DEPENDS" ${ARGN})
  suite_executable(${name} SOURCES ${P_SOURCES} HEADERS ${P_HEADERS} LIBS ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RUN_TREE}/${folder})
  if(P_DEPENDS)
    add_dependencies(${name} ${P_DEPENDS})
  endif()
  add_dependencies(programs ${name})
endfunction()
