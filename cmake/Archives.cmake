# The optimised program carries the libraries it draws, lays out pages and
# parses with inside itself: a start then maps and relocates one file where
# it mapped thirty (a fifth of a start without a display went there). The C
# library stays shared, and so does a library with no archive installed.
#
# mavlet_use_archives(<imported target> <library name>...) links the target
# as the archives of the named libraries (libNAME.a, in the order given, each
# after the libraries it needs). When one of them is missing the target
# stays as found.
function(mavlet_use_archives target)
    if(NOT MAVLET_ARCHIVES)
        return()
    endif()
    set(archives)
    foreach(name IN LISTS ARGN)
        find_library(MAVLET_ARCHIVE_${name} NAMES lib${name}.a)
        if(NOT MAVLET_ARCHIVE_${name})
            message(STATUS "No archive of ${name}: ${target} links its shared library")
            return()
        endif()
        list(APPEND archives ${MAVLET_ARCHIVE_${name}})
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archives})
    else()
        # A library imported from its file: the first archive takes its
        # place, the rest follow it.
        list(POP_FRONT archives first)
        set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION ${first})
        get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
        if(configurations)
            foreach(configuration IN LISTS configurations)
                set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION_${configuration} ${first})
            endforeach()
        endif()
        set_property(TARGET ${target} PROPERTY IMPORTED_NO_SONAME TRUE)
        set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archives})
    endif()
endfunction()
