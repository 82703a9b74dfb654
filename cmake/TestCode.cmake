# The test programs and the test code they share.
#
#   mavlet_test_program(<target> SOURCES <files...> [LIBS <targets...>]
#                       [ALONE <files...>])
#       A GoogleTest executable with GoogleTest's main, registered with CTest
#       one test per suite (GTestSuites.cmake), run in its build folder. Its
#       sources compile in batches (below), but for those named in ALONE.
#   mavlet_test_support(<target> SOURCES <files...> [LIBS <targets...>])
#       Test code that several test programs link (fixtures, loopback peers),
#       compiled once: a static library.
#
# Both define MAVLET_SOURCE_DIR (the tree's top, for the tests' data) and
# compile as test code (mavlet_test_code).
include(${CMAKE_CURRENT_LIST_DIR}/Batches.cmake)

function(mavlet_test_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ALONE" ${ARGN})
    mavlet_test_batches(${name} batches SOURCES ${ARG_SOURCES} ALONE ${ARG_ALONE})
    add_executable(${name} ${batches})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE MAVLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    mavlet_test_code(${name})
    mavlet_add_gtest_suites(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

function(mavlet_test_support name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} GTest::gmock GTest::gtest)
    target_compile_definitions(${name} PRIVATE MAVLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    mavlet_test_code(${name})
endfunction()

# Test code compiles as the executables it goes into do (position-independent
# executable code) and without optimisation. A test source is a few hundred
# lines of test bodies over GoogleTest's hundred thousand lines of headers:
# optimising and instrumenting the inline code of those headers over again
# in every test source took longer than the tests' own code, which runs once
# per test. The code under test keeps the build's optimisation, and every
# sanitizer stays on.
set(MAVLET_TEST_COMPILE_OPTIONS -O0 CACHE STRING "Options the tests' own sources compile with, after the build's")

function(mavlet_test_code target)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${target} PRIVATE -fPIE)
    endif()
    target_compile_options(${target} PRIVATE ${MAVLET_TEST_COMPILE_OPTIONS})
endfunction()

# A test program's sources are compiled a batch at a time (mavlet_batches,
# Batches.cmake): what a test source keeps to itself (in an unnamed namespace
# or static) must have a name of its own among the tests of its program. A
# source that cannot share (it includes system headers that clash with the
# platform's, say) is named in the program's ALONE list and compiled on its
# own.
set(MAVLET_TEST_BATCH_SIZE 8 CACHE STRING "Test sources compiled together in one translation unit (1: each alone)")

function(mavlet_test_batches name out)
    cmake_parse_arguments(ARG "" "" "SOURCES;ALONE" ${ARGN})
    mavlet_batches(${name} batches SIZE ${MAVLET_TEST_BATCH_SIZE} SOURCES ${ARG_SOURCES} ALONE ${ARG_ALONE})
    set(${out} ${batches} PARENT_SCOPE)
endfunction()
