# Configures (the first time) and builds the fuzz tree of a test build:
#   cmake -DSOURCE=<tree's source> -DTREE=<fuzz tree> -DCLANG=<clang> -DCLANGXX=<clang++> -P FuzzTree.cmake
# Later builds configure again by themselves when a CMakeLists.txt changed.
if(NOT EXISTS ${TREE}/build.ninja)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${TREE} -G Ninja -DCMAKE_C_COMPILER=${CLANG}
                -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0"
                "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0" -DMAVLET_FUZZ=ON -DMAVLET_SANITIZE=ON -DMAVLET_TESTS=OFF
        OUTPUT_QUIET
        RESULT_VARIABLE configured)
    if(NOT configured EQUAL 0)
        # A half-configured tree would be taken for a configured one next time.
        file(REMOVE ${TREE}/build.ninja)
        message(FATAL_ERROR "The fuzz tree could not be configured in ${TREE}")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --target mavlet_fuzz_targets RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "The fuzz targets did not build (${TREE})")
endif()
