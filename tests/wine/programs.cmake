# The Windows build's tests of the program itself, included from
# tests/CMakeLists.txt. Wine runs them on the test command's X server.

# The real program from the folder the zip and the installer ship; the
# windows platform, with clicks through the system's input queue.
# A program that drives the real program from the zip's folder through the
# Windows API (winwindows), linked with the libraries named after it.
function(tessaro_wine_driver name)
    qt_add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/winwindows.h
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/winwindows.cpp)
    target_link_libraries(${name} PRIVATE cards testsupport Qt6::Test ${ARGN})
    target_compile_definitions(${name} PRIVATE
        TESSARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        TESSARO_BINARY_DIR="${PROJECT_BINARY_DIR}"
        TESSARO_PROGRAM_FOLDER="${CMAKE_BINARY_DIR}/Tessaro")
    add_dependencies(${name} program_folder)
endfunction()

tessaro_wine_driver(wine_program)
add_test(NAME wine_program COMMAND wine_program)
set_tests_properties(wine_program PROPERTIES LABELS wine RUN_SERIAL TRUE TIMEOUT 300)

# What the program file carries: its subsystem, icon, version information
# and manifest.
qt_add_executable(wine_executable ${CMAKE_CURRENT_LIST_DIR}/wine_executable.cpp)
target_link_libraries(wine_executable PRIVATE Qt6::Test version)
target_compile_definitions(wine_executable PRIVATE
    TESSARO_PROGRAM_FOLDER="${CMAKE_BINARY_DIR}/Tessaro" TESSARO_VERSION="${PROJECT_VERSION}")
add_dependencies(wine_executable program_folder)
add_test(NAME wine_executable COMMAND wine_executable)
set_tests_properties(wine_executable PROPERTIES LABELS wine)

# The program's UI Automation tree, read from another process as a Windows
# screen reader reads it, with clicks between the readings.
tessaro_wine_driver(wine_uiautomation oleaut32 ole32)
add_test(NAME wine_uiautomation
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/uiautomation.sh $<TARGET_FILE:wine_uiautomation>
                 ${CMAKE_BINARY_DIR}/Tessaro ${TESSARO_QT_BIN_DIR}/Qt6Test.dll ${CMAKE_BINARY_DIR}/wine-run.sh)
# Alone, as it clicks on the shared X display; the first run may install
# Wine in the Debian 13 root.
set_tests_properties(wine_uiautomation PROPERTIES LABELS wine RUN_SERIAL TRUE TIMEOUT 1200)

# The program in the colours a Windows user chooses, each in a prefix of its
# own set as Windows sets them: High Contrast Black and White, and apps'
# dark mode. The light scheme is every other test's.
tessaro_wine_driver(wine_schemes)
foreach(scheme highcontrast-black highcontrast-white dark)
    add_test(NAME wine_schemes_${scheme} COMMAND wine_schemes)
    set_tests_properties(wine_schemes_${scheme} PROPERTIES
        ENVIRONMENT "TESSARO_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-${scheme};TESSARO_WINE_SCHEME=${scheme}"
        LABELS wine RUN_SERIAL TRUE TIMEOUT 300)
endforeach()
