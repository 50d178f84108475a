# Where the DLLs a MinGW-built Qt program needs at run time come from: Qt's
# own beside its Qt6Core.dll, and the compiler's runtime (GCC's support and
# C++ libraries, the POSIX threads the -posix compilers use).
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(TESSARO_QT_BIN_DIR "${qt_core_dll}" DIRECTORY)
get_filename_component(TESSARO_QT_PREFIX "${TESSARO_QT_BIN_DIR}" DIRECTORY)
set(TESSARO_RUNTIME_DLLS)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    get_filename_component(path "${path}" REALPATH)
    list(APPEND TESSARO_RUNTIME_DLLS "${path}")
endforeach()
