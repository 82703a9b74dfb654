# One static library per folder. Sources are found by globbing, so adding a
# class means adding its files; tests/, fuzz/ and generate/ are left out, as
# is any sub-folder that is a library of its own (EXCLUDE).
#
#   mavlet_library(<target> [DEPS <targets...>] [EXCLUDE <subdirs...>]
#                  [TEST_DEPS <targets...>] [TEST_SUPPORT <files...>]
#                  [TEST_ALONE <files...>] [ALONE <files...>])
#
# The library's sources compile in batches of MAVLET_LIBRARY_BATCH_SIZE
# (Batches.cmake), but for those named in ALONE.
#
# When the folder has a tests/ sub-folder its *.cpp files become one GoogleTest
# executable <target>_tests, registered with CTest one test per suite
# (GTestSuites.cmake). TEST_SUPPORT names files of tests/ that other folders'
# tests use as well (fixtures, loopback peers): they are compiled once, into
# <target>_test_support, which those tests link. TEST_ALONE names files of
# tests/ compiled each on its own rather than in a batch (TestCode.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Batches.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TestCode.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)

set(MAVLET_LIBRARY_BATCH_SIZE 8 CACHE STRING "Library sources compiled together in one translation unit (1: each alone)")

function(mavlet_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;TEST_DEPS;TEST_SUPPORT;TEST_ALONE;ALONE" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    # Only the path inside the folder counts: the tree itself may stand in a
    # folder named like one of these.
    set(kept)
    foreach(src IN LISTS srcs)
        file(RELATIVE_PATH rel ${dir} ${src})
        if(NOT rel MATCHES "(^|/)(tests|fuzz|generate|bench)/")
            list(APPEND kept ${src})
        endif()
    endforeach()
    set(srcs ${kept})
    foreach(sub IN LISTS ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "^${dir}/${sub}/")
    endforeach()

    if(srcs)
        mavlet_batches(${name} srcs SIZE ${MAVLET_LIBRARY_BATCH_SIZE} SOURCES ${srcs} ALONE ${ARG_ALONE})
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()

    if(MAVLET_TESTS AND IS_DIRECTORY ${dir}/tests)
        file(GLOB test_srcs CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
        set(support)
        if(ARG_TEST_SUPPORT)
            list(TRANSFORM ARG_TEST_SUPPORT PREPEND ${dir}/ OUTPUT_VARIABLE support)
            list(REMOVE_ITEM test_srcs ${support})
            mavlet_test_support(${name}_test_support SOURCES ${support} LIBS ${name} ${ARG_TEST_DEPS})
            target_include_directories(${name}_test_support PUBLIC ${dir}/tests)
            set(support ${name}_test_support)
        endif()
        if(test_srcs)
            mavlet_test_program(${name}_tests SOURCES ${test_srcs} LIBS ${name} ${support} ${ARG_TEST_DEPS}
                                ALONE ${ARG_TEST_ALONE})
        endif()
    endif()
endfunction()
