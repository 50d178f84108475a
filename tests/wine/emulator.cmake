# In a cross build for Windows, Wine runs the build's programs: CTest starts
# each test through this wrapper, and the tests that run generators pass it on.
include(${PROJECT_SOURCE_DIR}/packaging/windows/runtime.cmake)
find_program(WINE_PROGRAM NAMES wine REQUIRED)
set(TESSARO_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(TESSARO_WINEPATH "Z:${TESSARO_QT_BIN_DIR}")
foreach(dll IN LISTS TESSARO_RUNTIME_DLLS)
    get_filename_component(dir "${dll}" DIRECTORY)
    string(APPEND TESSARO_WINEPATH ";Z:${dir}")
endforeach()
string(REPLACE "/" "\\\\" TESSARO_WINEPATH "${TESSARO_WINEPATH}")
set(TESSARO_WINE_SCHEME_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/scheme.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# Under Wine the offscreen platform reads its fonts from the folder Qt's
# libraries are said to be in, and Qt's German texts from its translations:
# a qt.conf beside the tests (Qt's set-up puts every program of the build in
# its top folder) names folders of the build that hold the same
# fonts and texts as a Debian machine.
set(test_qt ${CMAKE_BINARY_DIR}/tests/qt)
# fonts-liberation2 puts them in liberation2/ on Debian 12, liberation/ on
# 13; on 12 that folder may hold the older fonts-liberation, not wanted.
foreach(folder liberation2 liberation)
    file(GLOB liberation_sans /usr/share/fonts/truetype/${folder}/LiberationSans-*.ttf)
    if(liberation_sans)
        break()
    endif()
endforeach()
if(NOT liberation_sans)
    message(FATAL_ERROR "Liberation Sans is missing; install fonts-liberation2")
endif()
file(COPY ${liberation_sans} DESTINATION ${test_qt}/lib/fonts)
file(COPY /usr/share/qt6/translations/qtbase_de.qm DESTINATION ${test_qt}/translations)
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf
"[Paths]\nPrefix = Z:${TESSARO_QT_PREFIX}\nLibraries = Z:${test_qt}/lib\nTranslations = Z:${test_qt}/translations\n")
