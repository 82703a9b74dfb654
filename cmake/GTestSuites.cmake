# Registers a GoogleTest executable with CTest as one test per test suite:
# each suite runs in a process of its own, its tests one after the other in
# it. A process per test costs the sanitizers' start and the fixtures' heavy
# set-up every time; a process per suite keeps the failing test's name in the
# output (ctest --output-on-failure prints GoogleTest's "[  FAILED  ]" lines)
# and lets ctest spread the suites over the cores.
#
#   mavlet_add_gtest_suites(<target> WORKING_DIRECTORY <dir> [TIMEOUT <seconds>] [EACH_TEST]
#                           [SECOND_PROGRAM <file>])
#
# EACH_TEST registers one test per test instead, for tests that each take
# long and start all they need themselves (the journeys). SECOND_PROGRAM
# registers the tests of suites named "...Session" once more against that
# program (GTestSuitesDiscover.cmake).
#
# The suites are listed when ctest starts (the executable is asked with
# --gtest_list_tests), so a new suite needs no new CMake run. A test that
# needs a fresh process of its own goes in a suite of its own.
#
# CTest starts the tests that cost most first, from what it measured on
# earlier runs; a fresh build folder (CI's) has no such figures, and a long
# test started last keeps every core but one idle at the end. The tests
# named here, and every EACH_TEST test, are started first there.
set(MAVLET_LONG_TESTS
    # Rounds of two people printing at once.
    mavlet_shell:PeoplePrintingAtOnceTest
    # The sample return damaged every way, each a start of the program.
    mavlet_shell:SampleReturnDamageTest
    # Rounds of two copies of the program started at once.
    mavlet_shell:CopiesStartedTogetherProgramTest
    CACHE INTERNAL "")
function(mavlet_add_gtest_suites target)
    cmake_parse_arguments(ARG "EACH_TEST" "WORKING_DIRECTORY;TIMEOUT;SECOND_PROGRAM" "" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    string(REGEX REPLACE "_tests$" "" prefix "${target}")
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${script}" CONTENT
"include(\"${PROJECT_SOURCE_DIR}/cmake/GTestSuitesDiscover.cmake\")
mavlet_register_suites(\"$<TARGET_FILE:${target}>\" \"${ARG_WORKING_DIRECTORY}\" \"${prefix}\" ${ARG_TIMEOUT} \"${ARG_EACH_TEST}\"
                       \"${MAVLET_LONG_TESTS}\" \"${ARG_SECOND_PROGRAM}\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
