# One static library per folder. Sources are found by globbing, so adding a
# class means adding its files; tests/, fuzz/ and generate/ are left out, as
# is any sub-folder that is a library of its own (EXCLUDE).
#
#   mavlet_library(<target> [DEPS <targets...>] [EXCLUDE <subdirs...>]
#                  [TEST_DEPS <targets...>])
#
# When the folder has a tests/ sub-folder its *.cpp files become one GoogleTest
# executable <target>_tests, registered with CTest one test per suite
# (GTestSuites.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)

function(mavlet_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;TEST_DEPS" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(FILTER srcs EXCLUDE REGEX "/(tests|fuzz|generate|bench)/")
    foreach(sub IN LISTS ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "^${dir}/${sub}/")
    endforeach()

    if(srcs)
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
        if(test_srcs)
            add_executable(${name}_tests ${test_srcs})
            target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS}
                                  GTest::gmock GTest::gtest_main)
            target_compile_definitions(${name}_tests PRIVATE
                                       MAVLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
            mavlet_add_gtest_suites(${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        endif()
    endif()
endfunction()
