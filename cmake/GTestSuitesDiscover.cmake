# Run by ctest when it starts (see GTestSuites.cmake): asks a GoogleTest
# executable for its suites and adds one test per suite, named
# <prefix>:<suite> (with each_test, one test per test instead, named
# <prefix>:<suite>.<test>, so that long tests run side by side). When the executable is missing or cannot list its tests,
# a test of that name fails in its place, so nothing is skipped silently.
# The tests named in long (and with each_test, every test) get a cost, so
# that a ctest without measured costs starts them first.
#
# With each_test and a second program given (second_program, a file that
# exists), every test of a suite whose name ends in "Session" is added once
# more, named <prefix>.release:<suite>.<test>, with MAVLET_JOURNEY_PROGRAM
# naming that program and the label "release".
function(mavlet_register_suites executable workdir prefix timeout each_test long)
    set(second_program "${ARGV6}")
    if(NOT EXISTS "${executable}")
        add_test("${prefix}:NOT_BUILT" "${executable}")
        return()
    endif()
    execute_process(COMMAND "${executable}" --gtest_list_tests
                    WORKING_DIRECTORY "${workdir}"
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
    if(NOT result EQUAL 0)
        add_test("${prefix}:LISTING" "${executable}" --gtest_list_tests)
        set_tests_properties("${prefix}:LISTING" PROPERTIES WORKING_DIRECTORY "${workdir}")
        return()
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # A suite line starts in the first column and ends its name with a
        # dot; a typed suite adds "  # TypeParam = ...".
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            if(NOT each_test)
                set(name "${prefix}:${suite}")
                add_test("${name}" "${executable}" "--gtest_filter=${suite}.*")
                set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout})
                list(FIND long "${name}" listed) # (no IN_LIST where ctest runs this)
                if(listed GREATER -1)
                    set_tests_properties("${name}" PROPERTIES COST 1000)
                endif()
            endif()
        elseif(each_test AND line MATCHES "^  ([^ #]+)( .*)?$")
            # Kept apart: the next MATCHES empties CMAKE_MATCH_1.
            set(test "${CMAKE_MATCH_1}")
            set(name "${prefix}:${suite}.${test}")
            add_test("${name}" "${executable}" "--gtest_filter=${suite}.${test}")
            set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout} COST 100)
            if(second_program AND suite MATCHES "Session$")
                set(name "${prefix}.release:${suite}.${test}")
                add_test("${name}" "${executable}" "--gtest_filter=${suite}.${test}")
                set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout}
                                     COST 100 LABELS release
                                     ENVIRONMENT "MAVLET_JOURNEY_PROGRAM=${second_program}")
            endif()
        endif()
    endforeach()
endfunction()
