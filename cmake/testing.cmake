# How tests, fuzzers and benchmarks are declared.

set(GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "Where GoogleTest's sources are")
set(PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has Debian's python3-* packages")

set(INSTALL_GTEST OFF)
add_subdirectory(${GOOGLETEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)

# Scripts find the rig through PYTHONPATH and the built programs through BUILD_DIR.
set(RUN_PYTHON ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools
    BUILD_DIR=${PROJECT_BINARY_DIR} ${PYTHON} -B)
if(WIN32)
    set(RUN_PROGRAM ${RUN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/wine-run)
endif()

# A little above the rig's own limit, which stops a hung program and cleans up after it.
set(TEST_TIMEOUT 330)

add_custom_target(bench)
add_custom_target(fuzzers)

# Adds every sub-folder of the current one that has a CMakeLists.txt.
function(add_every_subdirectory)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# add_suite(<folder> [SHARDS n] [LINK ...]): the *_test.cpp and *.rc files of the current folder
# as one GoogleTest program, <folder>_tests. Under Wine each shard gets its own prefix and screen.
function(add_suite folder)
    cmake_parse_arguments(arg "" SHARDS LINK ${ARGN})
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS *_test.cpp *.rc)
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE ${folder} test_support ${arg_LINK})
    foreach(shard RANGE 1 ${arg_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${folder}.${shard} COMMAND ${RUN_PROGRAM} $<TARGET_FILE:${folder}_tests>)
        set_tests_properties(${folder}.${shard} PROPERTIES TIMEOUT ${TEST_TIMEOUT}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# add_script_test(<name> <script> [arguments...]): a Python script of the current folder.
function(add_script_test name script)
    add_test(NAME ${name} COMMAND ${RUN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${TEST_TIMEOUT})
endfunction()

# add_fuzzer(<name> RUNS n [MAX_LENGTH bytes] LINK ...): <name>_fuzzer.cpp of the current folder as
# a libFuzzer program, in the sanitized build only. It starts from the files in <name>_seeds/ and
# knows the words in <name>.dict, where these exist. The tests try RUNS inputs from a fixed seed;
# `make fuzz` goes on by the clock and keeps what it learns. An input that fails is saved in the
# build folder as <name>-crash-..., and the program runs it again when given its name.
function(add_fuzzer name)
    if(NOT SANITIZE)
        return()
    endif()
    cmake_parse_arguments(arg "" "RUNS;MAX_LENGTH" LINK ${ARGN})
    if(NOT arg_MAX_LENGTH)
        set(arg_MAX_LENGTH 4096)
    endif()
    add_executable(${name}_fuzzer ${name}_fuzzer.cpp)
    target_include_directories(${name}_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE ${arg_LINK})
    add_dependencies(fuzzers ${name}_fuzzer)

    set(run $<TARGET_FILE:${name}_fuzzer> -max_len=${arg_MAX_LENGTH} -timeout=30
        -malloc_limit_mb=128 -artifact_prefix=${PROJECT_BINARY_DIR}/${name}-)
    file(GLOB dictionary CONFIGURE_DEPENDS ${name}.dict)
    if(dictionary)
        list(APPEND run -dict=${dictionary})
    endif()
    file(GLOB seeds CONFIGURE_DEPENDS ${name}_seeds/*)
    if(seeds)
        list(JOIN seeds "," seeds)
        list(APPEND run -seed_inputs=${seeds})
    endif()

    add_test(NAME ${name}.fuzz COMMAND ${run} -seed=1 -runs=${arg_RUNS})
    set_tests_properties(${name}.fuzz PROPERTIES TIMEOUT ${TEST_TIMEOUT})

    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${name}.long-fuzz CONFIGURATIONS LongFuzz
        COMMAND sh -c [[exec "$@" -max_total_time="$FUZZ_SECONDS"]] sh ${run} ${corpus})
endfunction()

# add_bench(<name> COMMAND ... DEPENDS ...): run by `make bench`, one at a time.
function(add_bench name)
    add_custom_target(bench-${name} ${ARGN} USES_TERMINAL)
    add_dependencies(bench bench-${name})
endfunction()
