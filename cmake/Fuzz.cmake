# The libFuzzer targets, for every reader of outside input.
#
#   mavlet_fuzz_target(<name> SOURCES <files...> [LIBS <targets...>]
#                      [CORPUS <folders...>] [OPTIONS <libFuzzer options...>])
#
# A build configured with MAVLET_FUZZ=ON (clang) builds the target: its
# sources with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# linked with LIBS. Those libraries are compiled with the fuzzer's coverage
# (the top-level CMakeLists.txt), so a target compiles only its harness and
# never a source that a library it links holds as well. The aggregate target
# mavlet_fuzz_targets builds them all.
#
# A test build (MAVLET_TESTS=ON, clang installed) registers a test
# fuzz.<name> instead, which runs the target, as the fuzz tree inside the
# test build has it, a few seconds on its corpus (CORPUS, folders of the
# source tree; OPTIONS such as -dict= with paths of the source tree too).
# The build step fuzz_targets configures and builds that tree
# (cmake --build <build> --target fuzz_targets; scripts/test runs it).

set(MAVLET_FUZZ_SECONDS 5 CACHE STRING "How long each fuzz target runs in its test, in seconds")

if(MAVLET_TESTS AND NOT MAVLET_FUZZ)
    find_program(MAVLET_FUZZ_CLANG clang)
    find_program(MAVLET_FUZZ_CLANGXX clang++)
    if(MAVLET_FUZZ_CLANG AND MAVLET_FUZZ_CLANGXX)
        set(MAVLET_FUZZ_TREE ${CMAKE_BINARY_DIR}/fuzz-tree)
    else()
        message(STATUS "clang is not installed: the fuzz targets are neither built nor run")
    endif()
endif()

function(mavlet_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;CORPUS;OPTIONS" ${ARGN})
    if(MAVLET_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(STATUS "${name} needs clang; not built")
            return()
        endif()
        add_executable(${name} ${ARG_SOURCES})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        set_property(GLOBAL APPEND PROPERTY MAVLET_FUZZ_TARGETS ${name})
    elseif(MAVLET_FUZZ_TREE)
        file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
        set(corpus)
        foreach(folder_of_inputs IN LISTS ARG_CORPUS)
            cmake_path(ABSOLUTE_PATH folder_of_inputs BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
            list(APPEND corpus ${folder_of_inputs})
        endforeach()
        add_test(NAME fuzz.${name}
                 COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run-target ${MAVLET_FUZZ_TREE} ${MAVLET_FUZZ_SECONDS}
                         ${MAVLET_FUZZ_TREE}/${folder}/${name} ${ARG_OPTIONS} -- ${corpus})
        # 77: the fuzz tree was not built (fuzz/run-target says how to build it).
        set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS fuzz)
    endif()
endfunction()
