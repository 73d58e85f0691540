# Headers are named by their path from the source root ("framework/base/zString.h"), but the source root itself is
# never an include folder. Each target gets include roots of its own under the build tree: inc/<target>/<folder> is a
# link to the source folder, so the root shows that folder and nothing else. A library hands its root on to whoever
# links it; a header of a library that is not linked is not found.
#
# orr_include_folders(target scope folders...): adds the roots of the folders to the target (scope: PUBLIC, PRIVATE).
function(orr_include_folders target scope)
  set(root ${PROJECT_BINARY_DIR}/inc/${target})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    set(source ${PROJECT_SOURCE_DIR}/${folder})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(NOT current STREQUAL source)
        file(REMOVE ${link})
      endif()
    endif()
    if(NOT IS_SYMLINK ${link})
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${source} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# orr_check_includes(target folder files... ALLOWED libraries...): before the target builds, every project header
# the files include must lie in the folder or in the folder of one of the libraries, the ones the target links by
# name. A library thus includes only what it names, never what reaches it through another library (a game library
# never includes the platform's headers that come with the framework's).
function(orr_check_includes target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ALLOWED")
  set(allowed ${folder})
  foreach(lib ${arg_ALLOWED})
    if(TARGET ${lib})
      get_property(libFolder TARGET ${lib} PROPERTY ORR_FOLDER)
      if(libFolder)
        list(APPEND allowed ${libFolder})
      endif()
    endif()
  endforeach()
  set(files ${arg_UNPARSED_ARGUMENTS})
  set(list ${PROJECT_BINARY_DIR}/includes/${target}.cmake)
  file(CONFIGURE OUTPUT ${list} CONTENT "set(TARGET ${target})\nset(ALLOWED \"${allowed}\")\nset(FILES \"${files}\")\n")
  set(stamp ${PROJECT_BINARY_DIR}/includes/${target}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${list} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${target}")
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# Precompiled headers: the standard headers nearly every file includes, parsed once per target rather than once per
# file (and the test framework for the tests, the benchmark library for the benchmarks); ORRINDEL_PCH=OFF turns
# them off, e.g. to check that every file includes what it uses.
option(ORRINDEL_PCH "Precompile the most included headers in each target" ON)
set(ORRINDEL_PCH_HEADERS <cstddef> <cstdint> <cstdio> <cstring> <new> <algorithm> <memory> <string> <vector>)

# orr_precompile(target headers...): the target precompiles the common headers and the given ones.
function(orr_precompile target)
  if(ORRINDEL_PCH)
    target_precompile_headers(${target} PRIVATE ${ORRINDEL_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Unity builds: the files of a target are compiled a batch at a time, so the headers they share are parsed once per
# batch rather than once per file (the tests' build takes about half as long). Names at file scope (anonymous
# namespaces, statics) are therefore unique within each target. ORRINDEL_UNITY=OFF compiles every file on its own,
# e.g. to check that each includes what it uses.
option(ORRINDEL_UNITY "Compile each target's files in batches" ON)
set(ORRINDEL_UNITY_BATCH 8 CACHE STRING "Files per batch of a unity build")

# orr_unity(target): the target is compiled in batches when unity builds are on.
function(orr_unity target)
  if(ORRINDEL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORRINDEL_UNITY_BATCH})
  endif()
endfunction()

# orr_library(name folder deps...): every .cpp in the folder (not main.cpp) makes one static library, linking the
# libraries deps and including only their headers and its own.
function(orr_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    message(FATAL_ERROR "orr_library(${name}): no sources in ${folder}")
  endif()
  add_library(${name} STATIC ${sources})
  set_property(TARGET ${name} PROPERTY ORR_FOLDER ${folder})
  orr_include_folders(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARGN})
  orr_check_includes(${name} ${folder} ${sources} ${headers} ALLOWED ${ARGN})
  list(LENGTH sources count)
  if(count GREATER 1)
    orr_precompile(${name})
    orr_unity(${name})
  endif()
endfunction()

# orr_program(name source deps...): a program of one source file, linking the libraries deps and including only
# their headers.
function(orr_program name source)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  orr_check_includes(${name} "" ${PROJECT_SOURCE_DIR}/${source} ALLOWED ${ARGN})
endfunction()

# orr_test(name folder deps... [SHARDS n] [COST seconds]): every .cpp under tests/<folder> makes one GoogleTest
# program. Its tests run in n processes (GoogleTest's shards), each running its share one after another: a process per
# test would spend most of the run starting processes, above all under the sanitizers. Each shard has a home folder of
# its own. COST (about how long a shard takes) lets ctest start the long ones first before it has timed a run.
function(orr_test name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SHARDS;COST" "")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  orr_include_folders(${name} PRIVATE tests/${folder})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} orr_testsupport GTest::gtest GTest::gmock
    GTest::gtest_main)
  # GCC forgets that what a precompiled header brings in is a system header, and then warns about the standard
  # library's own string copies inlined into the tests: only other compilers precompile the tests' headers.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    orr_precompile(${name} <gtest/gtest.h> <filesystem> <functional>)
  endif()
  orr_unity(${name})
  # The player's build optimises the libraries the tests link; the tests' own code needs no more than light
  # optimisation, which compiles much faster.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  target_compile_definitions(${name} PRIVATE
    ORRINDEL_DEMO_DIR="${PROJECT_BINARY_DIR}/demo"
    ORRINDEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(shards 1)
  if(arg_SHARDS)
    set(shards ${arg_SHARDS})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}.${shard} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};ORRINDEL_HOME=${PROJECT_BINARY_DIR}/test-home/${name}/${shard}")
    if(arg_COST)
      set_tests_properties(${name}.${shard} PROPERTIES COST ${arg_COST})
    endif()
  endforeach()
endfunction()

# orr_bench(name folder deps...): every .cpp under bench/<folder> makes one Google Benchmark program.
function(orr_bench name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  orr_include_folders(${name} PRIVATE bench/${folder})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  list(LENGTH sources count)
  if(count GREATER 1)
    orr_precompile(${name} <benchmark/benchmark.h>)
    orr_unity(${name})
  endif()
  target_compile_definitions(${name} PRIVATE ORRINDEL_DEMO_DIR="${PROJECT_BINARY_DIR}/demo")
endfunction()

# orr_fuzz(name deps...): fuzz/<name>.cpp makes the libFuzzer program fuzz_<name>;
# its seed corpus lives in fuzz/corpus/<name>/.
function(orr_fuzz name)
  add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp)
  orr_include_folders(fuzz_${name} PRIVATE fuzz)
  target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()
